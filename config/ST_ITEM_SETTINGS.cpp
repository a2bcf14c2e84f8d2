/*
 * Converts one pre-processing rule to and from its TAB-separated settings line, reading each
 * column by position.
 */
#include "config/ST_ITEM_SETTINGS.h"

#include "filters/ListText.h"

#include <vector>

ST_ITEM_SETTINGS ST_ITEM_SETTINGS::FromLine(std::wstring_view line)
{
    ST_ITEM_SETTINGS rule;
    const std::vector<std::wstring_view> columns = SplitListColumns(line);
    const auto has = [&](std::size_t index) { return index < columns.size(); };
    if (has(0))
        rule.name = columns[0];
    // A missing deleted or user column reads as "N". A missing enabled column keeps true, but any
    // value other than "Y" turns it off.
    rule.deleted = has(1) && columns[1] == L"Y";
    if (has(2))
        rule.searchText = columns[2];
    if (has(3))
        rule.area = static_cast<int>(ReadLeadingListNumber(columns[3]));
    if (has(4))
        rule.action = static_cast<int>(ReadLeadingListNumber(columns[4]));
    if (has(5))
        rule.enabled = columns[5] == L"Y";
    rule.userRule = has(6) && columns[6] == L"Y";
    return rule;
}

// Reading this line back gives the same rule, except that deleted becomes false.
std::wstring ST_ITEM_SETTINGS::ToLine() const
{
    return name + L"\tN\t" + searchText + L'\t' + std::to_wstring(area) + L'\t' +
           std::to_wstring(action) + L'\t' + (enabled ? L"Y" : L"N") + L'\t' +
           (userRule ? L"Y" : L"N");
}
