#include "filters/AntiSpamList.h"

#include "foundation/DomainHash.h"
#include "platform/Locale.h"

#include <optional>
#include <string>

namespace {

constexpr std::wstring_view kDefaultSite = L"< default >";
// Larger numbers are read as this: a window of about 30 years, a limit no
// crawl reaches.
constexpr std::int64_t kLargestNumber = 1000000000;

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring_view> parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        std::wstring_view part = text.substr(0, end);
        if (separator == L'\n' && !part.empty() && part.back() == L'\r')
            part.remove_suffix(1);
        if (!part.empty())
            parts.push_back(part);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

std::optional<std::int64_t> ReadNumber(std::wstring_view field)
{
    const std::wstring trimmed = platform::Trim(field);
    if (trimmed.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (wchar_t c : trimmed) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = std::min(value * 10 + (c - L'0'), kLargestNumber);
    }
    return value;
}

} // namespace

std::vector<AntiSpamRow> ParseAntiSpamList(std::wstring_view text)
{
    std::vector<AntiSpamRow> rows;
    // The values a row inherits for the fields it lacks.
    std::int64_t limit = 15, windowSeconds = 20, threads = 0;
    for (std::wstring_view line : Split(text, L'\n')) {
        const std::vector<std::wstring_view> fields = Split(line, L'\t');
        std::int64_t numbers[3] = {limit, windowSeconds, threads};
        bool readable = true;
        for (std::size_t i = 1; i < fields.size() && i <= 3; ++i) {
            const auto number = ReadNumber(fields[i]);
            readable = readable && number.has_value();
            numbers[i - 1] = number.value_or(0);
        }
        if (!readable)
            continue;
        limit = numbers[0];
        windowSeconds = numbers[1];
        threads = numbers[2];

        AntiSpamRow row;
        const std::wstring site = platform::ToLower(platform::Trim(fields[0]));
        row.isDefault = site == kDefaultSite;
        row.hostKey = row.isDefault ? 0 : GetDomainHash(L"http://" + site, 0);
        if (!row.isDefault && row.hostKey == 0)
            continue;
        row.requestLimit = static_cast<int>(limit);
        row.windowMs = windowSeconds * 1000;
        row.threadLimit = static_cast<unsigned>(threads);
        rows.push_back(row);
    }
    return rows;
}
