/*
 * Connects the country reference tables to wxListCtrl rows. It splits the current tables by a
 * selection into available and chosen rows, shows them, and reads rows back into a selection text.
 * Both the split and the character-set read-back ask theCountryData for its tables. When there are
 * none, the split is empty, so the fillers only clear their lists, and the group read-back returns
 * an empty string. Zones and languages read back the keys in the second column. Groups map their
 * first-column names back to codes.
 */
#include "config/CountryDataLists.h"

#include <wx/listctrl.h>
#include <wx/wupdlock.h>

namespace {

// Collects one column's text from every row, top to bottom; the read-backs keep this order in the
// selection text.
std::vector<std::wstring> Column(const wxListCtrl& list, int column)
{
    std::vector<std::wstring> texts;
    texts.reserve(static_cast<std::size_t>(list.GetItemCount()));
    for (long row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column).ToStdWstring());
    return texts;
}

} // namespace

SelectionLists SplitCountryData(CountryListKind kind, std::wstring_view selection)
{
    // Without tables the lists come back empty, so the fillers then clear both controls.
    const auto tables = theCountryData.GetTables();
    if (!tables)
        return {};
    switch (kind) {
    case CountryListKind::Zones:
        return SplitZoneLists(*tables, selection);
    case CountryListKind::Charsets:
        return SplitCountryLists(*tables, selection);
    case CountryListKind::Languages:
        return SplitLanguageLists(*tables, selection);
    }
    // Reached only by a value outside the enum, which also gives empty lists.
    return {};
}

void InsertSelectionRow(wxListCtrl& list, long at, const SelectionRow& row)
{
    const long item = list.InsertItem(at, row.text);
    // A single-column list gets only the text; the detail goes into column 1 only when the control
    // has it.
    if (list.GetColumnCount() > 1)
        list.SetItem(item, 1, row.detail);
}

void KeepColumnsFitted(wxListCtrl& list)
{
    // The handler is bound on the list itself and holds it by reference, so it lives exactly as
    // long as the list. Skip lets the default size handling run as well.
    list.Bind(wxEVT_SIZE, [&list](wxSizeEvent& event) {
        event.Skip();
        const int count = list.GetColumnCount();
        // Four pixels are held back from the client width. A width of zero or less, as before the
        // first layout, leaves the columns as they are.
        const int width = list.GetClientSize().GetWidth() - 4;
        if (count < 1 || width <= 0)
            return;
        // Width 301 with three columns gives 150, then 75 and 75, leaving one pixel unused. With
        // two columns it gives 150 and 151.
        const int first = count == 1 ? width : width / 2;
        list.SetColumnWidth(0, first);
        for (int column = 1; column < count; ++column)
            list.SetColumnWidth(column, (width - first) / (count - 1));
    });
}

void ShowSelectionRows(wxListCtrl& list, const std::vector<SelectionRow>& rows)
{
    // Hidden while filled: a thousand rows would repaint a thousand times.
    wxWindowUpdateLocker frozen(&list);
    // Clearing first means a refill never duplicates rows. The lock redraws once, when it is
    // destroyed at the end of the function.
    list.DeleteAllItems();
    for (const SelectionRow& row : rows)
        InsertSelectionRow(list, list.GetItemCount(), row);
}

void FillCountryDataLists(CountryListKind kind, wxListCtrl* available, wxListCtrl* selected,
                          std::wstring_view selection)
{
    // One split feeds both controls, so available and chosen come from the same tables and never
    // overlap on a key.
    const SelectionLists lists = SplitCountryData(kind, selection);
    if (available)
        ShowSelectionRows(*available, lists.available);
    if (selected)
        ShowSelectionRows(*selected, lists.chosen);
}

void FillCountryLists(wxListCtrl* available, wxListCtrl* selected, std::wstring_view selection)
{
    FillCountryDataLists(CountryListKind::Charsets, available, selected, selection);
}

void FillZoneLists(wxListCtrl* available, wxListCtrl* selected, std::wstring_view selection)
{
    FillCountryDataLists(CountryListKind::Zones, available, selected, selection);
}

void FillLanguageLists(wxListCtrl* available, wxListCtrl* selected, std::wstring_view selection)
{
    FillCountryDataLists(CountryListKind::Languages, available, selected, selection);
}

std::wstring GetSelectedCountries(const wxListCtrl& list)
{
    const auto tables = theCountryData.GetTables();
    // Column 0 holds the shown group names, which CountryCodesByName maps back to codes.
    return tables ? CountryCodesByName(*tables, Column(list, 0)) : std::wstring();
}

std::wstring GetSelectedZones(const wxListCtrl& list)
{
    // Column 1 holds the zone, which is the key stored in the selection.
    return JoinSelectionKeys(Column(list, 1));
}

std::wstring GetSelectedLanguages(const wxListCtrl& list)
{
    return JoinSelectionKeys(Column(list, 1));
}

std::wstring GetSelectedCountryData(CountryListKind kind, const wxListCtrl& list)
{
    // Languages go through GetSelectedZones as well, since both read keys from the second column.
    return kind == CountryListKind::Charsets ? GetSelectedCountries(list) : GetSelectedZones(list);
}
