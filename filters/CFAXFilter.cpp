/*
 * Checks and tidies phone or fax numbers found by the parser. LoadSettings reads the double-zero
 * option and the two word lists into one Settings snapshot. AcceptResult takes that snapshot once
 * per result and drops a number that a digit precedes in its context. It then normalises
 * separators and a leading "00", writes the changed number back into fields[0], and last tests the
 * word lists against the lower-cased context.
 */
#include "filters/CFAXFilter.h"

#include "foundation/GlobalSettings.h"
#include "platform/Locale.h"

namespace {

constexpr std::size_t kContextField = 2;
// "00" numbers shorter than this are no international numbers.
constexpr std::size_t kShortestInternational = 13;
// With the "+" in place of "00", a number this long or shorter is too short.
constexpr std::size_t kLongestTooShortPlus = 10;

// The trimmed, lower-case, non-empty words of a comma-separated list.
std::vector<std::wstring> ReadWords(const wchar_t* flag, const wchar_t* list)
{
    std::vector<std::wstring> words;
    if (!theProjectSettings.GetBool(flag))
        return words;
    const std::wstring text = theProjectSettings.GetString(list);
    std::size_t start = 0;
    // The <= lets the last word, possibly empty, be read. Empty words are dropped: "a, ,b" gives
    // "a" and "b", and an empty text gives none.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(L',', start), text.size());
        std::wstring word =
            platform::ToLower(platform::Trim(std::wstring_view(text).substr(start, comma - start)));
        if (!word.empty())
            words.push_back(std::move(word));
        start = comma + 1;
    }
    return words;
}

bool ContainsAny(std::wstring_view text, const std::vector<std::wstring>& words)
{
    for (const std::wstring& word : words) {
        if (text.find(word) != std::wstring_view::npos)
            return true;
    }
    return false;
}

// Points and blanks as single hyphens.
std::wstring Hyphenated(std::wstring_view number)
{
    std::wstring out;
    for (wchar_t c : number) {
        if (c == L'.' || c == L' ')
            c = L'-';
        // Example: "030 . 12" becomes "030-12": the blank, the point and the blank each become '-'
        // and run together. An existing "--" also collapses to one hyphen.
        if (c != L'-' || !out.ends_with(L'-'))
            out += c;
    }
    return out;
}

} // namespace

void CFAXFilter::LoadSettings()
{
    Settings settings;
    settings.noDoubleZero = theProjectSettings.GetBool(L"FaxNoDoubleZero");
    settings.mustContain = ReadWords(L"FaxStringMustContains", L"FaxContainsString");
    settings.mustNotContain = ReadWords(L"FaxStringNotContains", L"FaxNotContainsString");
    m_settings.Set(std::move(settings));
}

bool CFAXFilter::AcceptResult(const std::wstring& /*document*/, const ZK_JOB& /*job*/,
                              const std::wstring& /*linkBase*/, std::vector<std::wstring>& fields)
{
    if (fields.empty())
        return false;
    std::wstring number = platform::Trim(fields[0]);
    if (number.empty())
        return false;
    const std::wstring_view context =
        fields.size() > kContextField ? std::wstring_view(fields[kContextField]) : L"";
    // A digit directly before the number marks it as the tail of a longer run. Only the first
    // place the trimmed number occurs in the context is checked.
    const std::size_t at = context.find(number);
    if (at != std::wstring_view::npos && at > 0 && context[at - 1] >= L'0' &&
        context[at - 1] <= L'9')
        return false;
    const auto settings = m_settings.Get();
    bool changed = false;
    if (number.find_first_of(L". ") != std::wstring::npos) {
        number = Hyphenated(number);
        changed = true;
    }
    // Hyphens count in the length. Example: "0049-30-1234567" has 15 characters and passes;
    // "0049-301" has 8 and is refused.
    const bool doubleZero = number.size() > 2 && number.starts_with(L"00");
    if (doubleZero && number.size() < kShortestInternational)
        return false;
    if (doubleZero && settings->noDoubleZero) {
        number.replace(0, 2, L"+");
        if (number.size() <= kLongestTooShortPlus)
            return false;
        changed = true;
    }
    // fields[0] is rewritten only when hyphens or "+" were applied; otherwise the untrimmed
    // original stays as found.
    if (changed)
        fields[0] = std::move(number);
    // Without word lists the number is accepted without lower-casing the context.
    if (settings->mustContain.empty() && settings->mustNotContain.empty())
        return true;
    const std::wstring lowerContext = platform::ToLower(context);
    // Excluded words are tested before required ones and win. A word matches anywhere as a
    // substring, so "fax" matches "telefax".
    if (ContainsAny(lowerContext, settings->mustNotContain))
        return false;
    return settings->mustContain.empty() || ContainsAny(lowerContext, settings->mustContain);
}
