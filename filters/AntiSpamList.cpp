/*
 * Parses the anti-spam list text line by line into rows. The numbers of the last accepted row
 * carry forward to fill the fields a later row omits.
 */
#include "filters/AntiSpamList.h"

#include "filters/ListText.h"
#include "foundation/DomainHash.h"
#include "platform/Locale.h"

#include <string>

namespace {

constexpr std::wstring_view kDefaultSite = L"< default >";

// The row's fields: empty columns are skipped, so a later one moves up.
std::vector<std::wstring_view> Fields(std::wstring_view line)
{
    std::vector<std::wstring_view> fields;
    for (std::wstring_view column : SplitListColumns(line))
        if (!column.empty())
            fields.push_back(column);
    return fields;
}

} // namespace

std::vector<AntiSpamRow> ParseAntiSpamList(std::wstring_view text)
{
    std::vector<AntiSpamRow> rows;
    // The values a row inherits for the fields it lacks.
    std::int64_t limit = 15, windowSeconds = 20, threads = 0;
    for (std::wstring_view line : SplitListLines(text)) {
        const std::vector<std::wstring_view> fields = Fields(line);
        if (fields.empty()) // a line of tabs alone
            continue;
        // Fields 1 to 3 overwrite the inherited numbers, and fields past the fourth are ignored.
        // The row "a.com<TAB>10" takes limit 10 plus the window and thread limit of the last
        // accepted row.
        std::int64_t numbers[3] = {limit, windowSeconds, threads};
        bool readable = true;
        for (std::size_t i = 1; i < fields.size() && i <= 3; ++i) {
            const auto number = ReadListNumber(fields[i]);
            readable = readable && number.has_value() && *number >= 0;
            numbers[i - 1] = number.value_or(0);
        }
        // A skipped row leaves the inherited values untouched, so the next row inherits from the
        // last accepted one.
        if (!readable)
            continue;
        limit = numbers[0];
        windowSeconds = numbers[1];
        threads = numbers[2];

        AntiSpamRow row;
        const std::wstring site = platform::ToLower(platform::Trim(fields[0]));
        row.isDefault = site == kDefaultSite;
        // The site is hashed as an http URL to get the same whole-host key jobs carry. A zero key
        // means no host was found.
        row.hostKey = row.isDefault ? 0 : GetDomainHash(L"http://" + site, 0);
        if (!row.isDefault && row.hostKey == 0)
            continue;
        row.requestLimit = limit;
        row.windowMs = windowSeconds * 1000;
        row.threadLimit = static_cast<unsigned>(threads);
        rows.push_back(row);
    }
    return rows;
}
