#pragma once
// The country filter's selection lists without a window: the entries of one
// kind (character-set groups, zones, languages) split into chosen and
// available by a stored selection, and a list's rows read back as the
// selection text. The settings pages show these rows in their list controls.
//
// A selection is TAB-separated keys; an entry is chosen only when its key is
// one of them, whole and exactly (a stored "zh-tw" does not choose "zh").
// Pure functions over one set of tables, any thread.
#include "filters/CCountryData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SelectionRow
{
    std::size_t index = 0; // position of the entry in its table
    std::wstring key;      // group code, zone domain or language code
    std::wstring text;     // column 0: its name
    std::wstring detail;   // column 1: zones and languages show the key
};

struct SelectionLists
{
    std::vector<SelectionRow> chosen;
    std::vector<SelectionRow> available;
};

// True when key is one whole TAB-separated item of selection.
bool IsSelectedKey(std::wstring_view selection, std::wstring_view key);

// Rows in table order; groups show only their name.
SelectionLists SplitCountryLists(const CCountryData::Tables& tables, std::wstring_view selection);
SelectionLists SplitZoneLists(const CCountryData::Tables& tables, std::wstring_view selection);
SelectionLists SplitLanguageLists(const CCountryData::Tables& tables, std::wstring_view selection);

// Group codes of rows that stand for the groups at these indexes (rows of
// every group, some checked); indexes outside the table are left out.
std::wstring CountryCodesByIndex(const CCountryData::Tables& tables,
                                 const std::vector<std::size_t>& indexes);
// Group codes of rows by their shown names; names no group has are left out.
std::wstring CountryCodesByName(const CCountryData::Tables& tables,
                                const std::vector<std::wstring>& names);
// Zone domains or language codes (column 1 of the rows), joined by TAB.
std::wstring JoinSelectionKeys(const std::vector<std::wstring>& keys);
