/*
 * Splits country-data tables into chosen and available rows by a TAB-separated selection, and
 * turns picked rows back into that text. Each split builds the selection's item set once and then
 * tests every entry's key against it, so matching is by whole key. The three Split functions
 * differ only in their table and in whether column 1 shows the key.
 */
#include "filters/CountrySelection.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Empty items count: an empty selection holds the empty key, as the whole
// item test "\tkey\t" in "\tselection\t" has it.
std::unordered_set<std::wstring_view> SelectionItems(std::wstring_view selection)
{
    std::unordered_set<std::wstring_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = selection.find(L'\t', start);
        // With no TAB left, tab is npos and substr takes the rest, so "a\t\tb" gives "a", "" and
        // "b".
        items.insert(selection.substr(start, tab - start));
        if (tab == std::wstring_view::npos)
            return items;
        start = tab + 1;
    }
}

SelectionLists Split(const std::vector<TLD_ZONE>& entries, std::wstring_view selection,
                     bool showKey)
{
    const auto items = SelectionItems(selection);
    SelectionLists lists;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TLD_ZONE& entry = entries[i];
        // The row keeps the entry's table index, which is what CountryCodesByIndex later takes.
        SelectionRow row{i, entry.key, entry.name, showKey ? entry.key : std::wstring()};
        (items.contains(entry.key) ? lists.chosen : lists.available).push_back(std::move(row));
    }
    return lists;
}

// Group codes are never empty, so an empty text means no code yet.
void AppendKey(std::wstring& text, std::wstring_view key)
{
    // There is no TAB before the first key, so the keys "A" then "B" give "A\tB".
    if (!text.empty())
        text += L'\t';
    text += key;
}

} // namespace

bool IsSelectedKey(std::wstring_view selection, std::wstring_view key)
{
    return SelectionItems(selection).contains(key);
}

SelectionLists SplitCountryLists(const CCountryData::Tables& tables, std::wstring_view selection)
{
    return Split(tables.countries, selection, false);
}

SelectionLists SplitZoneLists(const CCountryData::Tables& tables, std::wstring_view selection)
{
    return Split(tables.zones, selection, true);
}

SelectionLists SplitLanguageLists(const CCountryData::Tables& tables, std::wstring_view selection)
{
    return Split(tables.languages, selection, true);
}

std::wstring CountryCodesByIndex(const CCountryData::Tables& tables,
                                 const std::vector<std::size_t>& indexes)
{
    std::wstring codes;
    for (const std::size_t index : indexes) {
        if (index < tables.countries.size())
            AppendKey(codes, tables.countries[index].key);
    }
    return codes;
}

std::wstring CountryCodesByName(const CCountryData::Tables& tables,
                                const std::vector<std::wstring>& names)
{
    std::wstring codes;
    for (const std::wstring& name : names) {
        // Each name is a linear search where the first country with that exact name wins; an
        // unknown name adds nothing.
        for (const TLD_ZONE& country : tables.countries) {
            if (country.name == name) {
                AppendKey(codes, country.key);
                break;
            }
        }
    }
    return codes;
}

std::wstring JoinSelectionKeys(const std::vector<std::wstring>& keys)
{
    std::wstring text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys are joined by position, so empty keys keep their place: "" and "x" give "\tx".
        if (i > 0)
            text += L'\t';
        text += keys[i];
    }
    return text;
}
