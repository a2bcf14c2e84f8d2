#pragma once
// The country reference data in list controls: the country pages show the
// chosen entries of one kind (character-set groups, domain zones, languages),
// the two-list chooser shows the chosen and the available ones. A selection
// is TAB-separated keys; an entry is chosen only when its key is one of them,
// whole and exactly, so a stored "en-us" never shows "en".
//
// The fillers empty the lists they are given (either may be null) and put
// the entries in data order, one row each: groups show their name, zones the
// country name and the zone, languages the name and the tag value. The
// read-backs turn every row of a list into a selection text, in row order.
// UI thread.
#include "filters/CountrySelection.h"

#include <string>
#include <string_view>
#include <vector>

class wxListCtrl;

// Which entries of the country data a list holds.
enum class CountryListKind
{
    Zones = 0,
    Charsets = 1, // character-set groups, stored as their codes
    Languages = 2,
};

void FillCountryLists(wxListCtrl* available, wxListCtrl* selected, std::wstring_view selection);
void FillZoneLists(wxListCtrl* available, wxListCtrl* selected, std::wstring_view selection);
void FillLanguageLists(wxListCtrl* available, wxListCtrl* selected, std::wstring_view selection);
void FillCountryDataLists(CountryListKind kind, wxListCtrl* available, wxListCtrl* selected,
                          std::wstring_view selection);

// Group codes of the rows by their shown names (rows no group has are left out).
std::wstring GetSelectedCountries(const wxListCtrl& list);
// Zones or tag values: the rows' second column.
std::wstring GetSelectedZones(const wxListCtrl& list);
std::wstring GetSelectedLanguages(const wxListCtrl& list);
std::wstring GetSelectedCountryData(CountryListKind kind, const wxListCtrl& list);

// The rows of one kind split by selection, from the current data.
SelectionLists SplitCountryData(CountryListKind kind, std::wstring_view selection);
// Replaces the list's rows with rows, at once.
void ShowSelectionRows(wxListCtrl& list, const std::vector<SelectionRow>& rows);
// From now on the list's columns share its width as the list grows or
// shrinks: the first half, the others the rest (one column takes all).
void KeepColumnsFitted(wxListCtrl& list);
// Puts row into the list at position at.
void InsertSelectionRow(wxListCtrl& list, long at, const SelectionRow& row);
