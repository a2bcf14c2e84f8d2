#pragma once
// "Select items": the two-list chooser of country data entries (domain
// zones, character-set groups or languages) for one filter test. The left
// list holds the entries not chosen, the right list the chosen ones, both
// sorted by their first column; ">" and "<" (or a double click) move the
// first selected row, ">>" and "<<" move every row.
//
// The caller sets the members, runs ShowModal, and reads m_selection after
// wxID_OK; Cancel and Escape leave it as it was. UI thread, modal.
#include "config/CountryDataLists.h"

#include <wx/dialog.h>

#include <array>
#include <string>
#include <vector>

class wxListCtrl;
class wxListEvent;

class CChoiceItemsLst : public wxDialog
{
public:
    explicit CChoiceItemsLst(wxWindow* parent);

    CountryListKind m_kind = CountryListKind::Zones;
    std::wstring m_selection; // TAB-separated keys; in, and out on OK
    int m_columns = 2;
    std::wstring m_header;      // column titles separated by TAB
    std::wstring m_description; // shown under the lists

    // Fills both lists from m_selection (also run when the dialog opens).
    bool TransferDataToWindow() override;
    // The right list's keys, in its order, into m_selection (OK).
    bool TransferDataFromWindow() override;

    // The buttons' actions, for the buttons and tests.
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    // ">" and "<" need a selected row on their side, ">>" and "<<" a row.
    void UpdateButtons();

    enum Side
    {
        kAvailable = 0,
        kChosen = 1,
    };
    wxListCtrl* List(Side side) const { return m_lists[side]; }

private:
    void MoveFirstSelected(Side from);
    void MoveAll(Side from);
    long FirstSelected(Side side) const;

    std::array<wxListCtrl*, 2> m_lists{};
    // The rows each list shows, in the same order.
    std::array<std::vector<SelectionRow>, 2> m_rows;
};
