/*
 * Builds a project's start links in two ways. The people search draws distinct two-letter last
 * names from every consonant-vowel pair with a partial shuffle. The keyword search crosses each
 * trimmed phrase line with each engine id from a '|' list and asks the caller's builder for each
 * address. Two helpers read a leading decimal and split text on one character.
 */
#include "engine/ProjectStartLinks.h"

#include "platform/Locale.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

namespace {

// The 19 consonants and 7 vowels give 133 pairs, so all 50 links always fit.
constexpr std::wstring_view kConsonants = L"qwrtpsdfghklzxcvbnm";
constexpr std::wstring_view kVowels = L"eyuioaj";

// The token's leading decimal number (after white space and a sign), 0 when
// it starts with none.
int ReadDecimal(std::wstring_view token)
{
    std::size_t at = 0;
    while (at < token.size() && platform::IsSpace(token[at]))
        ++at;
    bool negative = false;
    if (at < token.size() && (token[at] == L'-' || token[at] == L'+'))
        negative = token[at++] == L'-';
    long long value = 0;
    for (; at < token.size() && token[at] >= L'0' && token[at] <= L'9'; ++at) {
        value = value * 10 + (token[at] - L'0');
        // The cap is checked after each digit, so the long long never grows much past ten times
        // INT_MAX before the loop stops.
        if (value > INT_MAX)
            return 0; // no engine has such an id
    }
    return static_cast<int>(negative ? -value : value);
}

// Keeps empty parts: "1||2" gives "1", "" and "2", and empty text gives one empty part.
std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::wstring_view::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

std::vector<std::wstring> PeopleSearchStartLinks(const std::wstring& city,
                                                 const std::wstring& stateCode,
                                                 std::mt19937& random)
{
    // Every pair once, drawn without putting back: the links all differ.
    std::vector<std::pair<wchar_t, wchar_t>> pairs;
    for (wchar_t consonant : kConsonants) {
        for (wchar_t vowel : kVowels)
            pairs.emplace_back(consonant, vowel);
    }
    const std::size_t count = std::min(kPeopleSearchLinks, pairs.size());
    std::vector<std::wstring> links;
    for (std::size_t i = 0; i < count; ++i) {
        // Step i swaps a random pair from the unused tail into place i, so each of pairs[0..i] is
        // drawn once; the swap changes random's state on every link.
        std::uniform_int_distribution<std::size_t> pick(i, pairs.size() - 1);
        std::swap(pairs[i], pairs[pick(random)]);
        links.push_back(L"usageo://bsearch?FirstName=&LastName=" +
                        std::wstring{pairs[i].first, pairs[i].second} + L"&City=" + city +
                        L"&State=" + stateCode);
    }
    return links;
}

std::vector<std::wstring> SearchStartLinks(const std::wstring& engines,
                                           const std::wstring& phrases,
                                           const SearchUrlBuilder& buildUrl)
{
    std::vector<std::wstring> links;
    const std::vector<std::wstring> tokens = Split(platform::Trim(engines), L'|');
    for (const std::wstring& line : Split(platform::Trim(phrases), L'\n')) {
        const std::wstring phrase = platform::Trim(line);
        if (phrase.empty())
            continue;
        for (const std::wstring& token : tokens) {
            const int engineId = ReadDecimal(token);
            // An empty token from "1||2", or a word such as "abc", reads as 0 and is skipped.
            if (engineId == 0)
                continue;
            if (std::wstring url = buildUrl(engineId, phrase); !url.empty())
                links.push_back(std::move(url));
        }
    }
    return links;
}
