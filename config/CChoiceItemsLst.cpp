/*
 * Runs a two-list chooser over rows split by SplitCountryData. For each side, m_rows holds the
 * rows its list shows, in the same order, and every move updates the vector and the list together,
 * so a list row number indexes the vector. Both sides stay ordered by RowBefore: they are sorted
 * once when data comes in, single moves insert at the sorted place, and whole-list moves merge. On
 * OK the chosen list is read back into m_selection, and the buttons' enabled state is refreshed
 * after every change.
 */
#include "config/CChoiceItemsLst.h"

#include "config/CSettingsPropertyPage.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <tuple>

namespace {

enum
{
    kLeftList = 1272,
    kRightList = 1273,
    kAdd = 1476,
    kAddAll = 1477,
    kRemove = 1478,
    kRemoveAll = 1479,
    kDescription = 1001,
};

// By the first column as a reader sorts it (case aside), then the second;
// the data position settles the rest, so the order never depends on chance.
bool RowBefore(const SelectionRow& a, const SelectionRow& b)
{
    // Example: "Germany" and "france" are compared as "germany" and "france", so France sorts
    // first; equal names fall back to the detail and then the data position.
    const std::wstring ka = platform::ToLower(a.text);
    const std::wstring kb = platform::ToLower(b.text);
    return std::tie(ka, a.detail, a.index) < std::tie(kb, b.detail, b.index);
}

} // namespace

CChoiceItemsLst::CChoiceItemsLst(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Select items", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // Spacing and list sizes go through FromDIP so they scale with the screen's DPI.
    const int gap = FromDIP(6);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_lists[kAvailable] = new wxListCtrl(this, kLeftList, wxDefaultPosition, FromDIP(wxSize(300, 320)),
                                         wxLC_REPORT);
    m_lists[kChosen] = new wxListCtrl(this, kRightList, wxDefaultPosition, FromDIP(wxSize(300, 320)),
                                      wxLC_REPORT);
    for (const auto& [id, label] : {std::pair{kAdd, ">"}, std::pair{kAddAll, ">>"},
                                    std::pair{kRemove, "<"}, std::pair{kRemoveAll, "<<"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, FromDIP(wxSize(48, -1))), 0,
                     wxTOP, gap);
    for (wxListCtrl* list : m_lists)
        KeepColumnsFitted(*list);
    lists->Add(m_lists[kAvailable], 1, wxEXPAND);
    lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    lists->Add(m_lists[kChosen], 1, wxEXPAND);

    auto* description = new wxStaticBoxSizer(wxVERTICAL, this, "Description");
    description->Add(new wxStaticText(description->GetStaticBox(), kDescription, ""), 0,
                     wxEXPAND | wxALL, gap);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lists, 1, wxEXPAND | wxALL, gap);
    sizer->Add(description, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizerAndFit(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddAll(); }, kAddAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemove);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAll(); }, kRemoveAll);
    // Selection events, not clicks: the keyboard selects rows too.
    for (wxListCtrl* list : m_lists) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    m_lists[kAvailable]->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAdd(); });
    m_lists[kChosen]->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnRemove(); });
}

bool CChoiceItemsLst::TransferDataToWindow()
{
    auto* description = dynamic_cast<wxStaticText*>(FindWindow(kDescription));
    description->SetLabel(m_description);
    // The description is wrapped to the client width minus a margin, so long text breaks into
    // several lines.
    description->Wrap(GetClientSize().GetWidth() - FromDIP(30));
    for (const int id : {kLeftList, kRightList})
        SetupListColumns(this, m_header, id, m_columns);
    // SplitCountryData decides from m_selection which entries start as chosen. Each side is then
    // sorted before it is shown, because the sorted insert and the merge in the move methods need
    // sorted vectors.
    SelectionLists split = SplitCountryData(m_kind, m_selection);
    m_rows[kAvailable] = std::move(split.available);
    m_rows[kChosen] = std::move(split.chosen);
    for (const Side side : {kAvailable, kChosen}) {
        std::sort(m_rows[side].begin(), m_rows[side].end(), RowBefore);
        ShowSelectionRows(*m_lists[side], m_rows[side]);
    }
    UpdateButtons();
    Layout();
    return true;
}

bool CChoiceItemsLst::TransferDataFromWindow()
{
    // The chosen list is read in its shown, sorted order.
    m_selection = GetSelectedCountryData(m_kind, *m_lists[kChosen]);
    return true;
}

long CChoiceItemsLst::FirstSelected(Side side) const
{
    // Returns -1 when no row is selected, which the callers treat as nothing to move or enable.
    return m_lists[side]->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CChoiceItemsLst::UpdateButtons()
{
    FindWindow(kAdd)->Enable(FirstSelected(kAvailable) >= 0);
    FindWindow(kRemove)->Enable(FirstSelected(kChosen) >= 0);
    FindWindow(kAddAll)->Enable(m_lists[kAvailable]->GetItemCount() > 0);
    FindWindow(kRemoveAll)->Enable(m_lists[kChosen]->GetItemCount() > 0);
}

void CChoiceItemsLst::MoveFirstSelected(Side from)
{
    const long row = FirstSelected(from);
    // A row is moved only when it has a matching vector entry; with no selection nothing moves,
    // but the buttons are still refreshed.
    if (row >= 0 && static_cast<std::size_t>(row) < m_rows[from].size()) {
        const Side to = from == kAvailable ? kChosen : kAvailable;
        SelectionRow moved = std::move(m_rows[from][static_cast<std::size_t>(row)]);
        m_rows[from].erase(m_rows[from].begin() + row);
        m_lists[from]->DeleteItem(row);
        // Inserted at its sorted place, so the target never needs sorting again.
        auto& target = m_rows[to];
        // upper_bound finds the first row that sorts after the moved one, so the list insert and
        // the vector insert use the same position. Example: moving b into [a, c] gives position 1
        // and [a, b, c].
        const auto at = std::upper_bound(target.begin(), target.end(), moved, RowBefore);
        const long position = at - target.begin();
        InsertSelectionRow(*m_lists[to], position, moved);
        target.insert(at, std::move(moved));
    }
    UpdateButtons();
}

void CChoiceItemsLst::MoveAll(Side from)
{
    const Side to = from == kAvailable ? kChosen : kAvailable;
    auto& target = m_rows[to];
    // Both ranges are sorted, so appending the source after the target and merging at the old end
    // keeps the whole target sorted. Example: target [a, c] plus [b, d] becomes [a, c, b, d],
    // which merges to [a, b, c, d].
    const auto middle = static_cast<std::ptrdiff_t>(target.size());
    std::move(m_rows[from].begin(), m_rows[from].end(), std::back_inserter(target));
    std::inplace_merge(target.begin(), target.begin() + middle, target.end(), RowBefore);
    // The source vector and its list are emptied together so their rows stay matched.
    m_rows[from].clear();
    m_lists[from]->DeleteAllItems();
    // The target is rebuilt once rather than row by row.
    ShowSelectionRows(*m_lists[to], target);
    UpdateButtons();
}

void CChoiceItemsLst::OnAdd()
{
    MoveFirstSelected(kAvailable);
}

void CChoiceItemsLst::OnRemove()
{
    MoveFirstSelected(kChosen);
}

void CChoiceItemsLst::OnAddAll()
{
    MoveAll(kAvailable);
}

void CChoiceItemsLst::OnRemoveAll()
{
    MoveAll(kChosen);
}
