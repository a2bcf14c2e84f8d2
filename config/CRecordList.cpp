/*
 * Wraps an editable list box whose list control keeps one last blank row for typing a new entry;
 * GetCount leaves that row out. Each add, delete, rename or move first asks the Handlers
 * callbacks, and a row's text changes only if they agree, so the caller's records and the rows
 * stay matched by index. m_selected follows the selected record and select is told of each change.
 * m_filling mutes select while SetLabels refills the rows.
 */
#include "config/CRecordList.h"

#include <wx/bmpbuttn.h>
#include <wx/listctrl.h>

#include <algorithm>

CRecordList::CRecordList(wxWindow* parent, wxWindowID id, const wxString& label,
                         Handlers handlers)
    : wxEditableListBox(parent, id, label, wxDefaultPosition, wxSize(200, 160),
                        wxEL_ALLOW_NEW | wxEL_ALLOW_EDIT | wxEL_ALLOW_DELETE),
      m_handlers(std::move(handlers))
{
    wxListCtrl* list = GetListCtrl();
    // Bound on the control and its buttons, so these run before the list
    // box's own handlers, which only the new entry's row is left to.
    list->Bind(wxEVT_LIST_END_LABEL_EDIT, &CRecordList::OnEndLabelEdit, this);
    // Skip lets the list box's own selection handling run as well.
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        event.Skip();
        OnSelected(static_cast<int>(event.GetIndex()));
    });
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        event.Skip();
        // Only losing the tracked record's selection clears it.
        if (event.GetIndex() == m_selected)
            OnSelected(-1);
    });
    GetDelButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_selected >= 0)
            DeleteEntry(static_cast<std::size_t>(m_selected));
    });
    GetUpButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_selected >= 0)
            MoveEntry(static_cast<std::size_t>(m_selected), true);
    });
    GetDownButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_selected >= 0)
            MoveEntry(static_cast<std::size_t>(m_selected), false);
    });
}

std::size_t CRecordList::GetCount() const
{
    const int rows = m_listCtrl->GetItemCount();
    // The last row is the blank new-entry row; an empty control counts as 0.
    return rows > 0 ? static_cast<std::size_t>(rows - 1) : 0;
}

void CRecordList::SetLabels(const std::vector<std::wstring>& labels)
{
    wxArrayString strings;
    for (const std::wstring& label : labels)
        strings.Add(label);
    // Selection events raised while the strings are set are ignored; afterwards nothing is
    // selected and select is told -1.
    m_filling = true;
    SetStrings(strings);
    m_filling = false;
    Select(-1);
    OnSelected(-1);
}

void CRecordList::Select(int index)
{
    wxListCtrl* list = GetListCtrl();
    // Any index that is not a record, the blank row included, clears selection and focus from
    // every row.
    if (index < 0 || static_cast<std::size_t>(index) >= GetCount()) {
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        return;
    }
    list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(index);
}

void CRecordList::OnSelected(int index)
{
    if (m_filling)
        return;
    // Example: with 3 records in rows 0 to 3, index 3 is the blank row and becomes -1.
    if (index >= static_cast<int>(GetCount()))
        index = -1; // the new entry's row
    // A record selected again is not reported twice; -1 is always passed on.
    if (index == m_selected && index >= 0)
        return;
    m_selected = index;
    if (m_handlers.select)
        m_handlers.select(index);
}

bool CRecordList::AddEntry(const std::wstring& label)
{
    // An empty label, a missing add handler, or a refusal by accept or add leaves the rows
    // unchanged; accept is optional.
    if (label.empty() || !m_handlers.add || (m_handlers.accept && !m_handlers.accept(label)) ||
        !m_handlers.add(label))
        return false;
    wxListCtrl* list = GetListCtrl();
    // The blank row takes the label and a new blank row goes after it. Example: with 2 records,
    // row 2 gets the label and row 3 is the new blank row.
    const long row = static_cast<long>(GetCount());
    list->SetItemText(row, label);
    list->InsertItem(row + 1, wxEmptyString);
    // The row may have been selected already as the new entry's row, which
    // sends no selection event.
    Select(static_cast<int>(row));
    OnSelected(static_cast<int>(row));
    return true;
}

bool CRecordList::DeleteEntry(std::size_t index)
{
    if (index >= GetCount() || (m_handlers.remove && !m_handlers.remove(index)))
        return false;
    // Cleared first, so a selection event from Select below reports the new record.
    m_selected = -1;
    GetListCtrl()->DeleteItem(static_cast<long>(index));
    // The record that moved into the deleted index, or the previous one when the last record was
    // deleted.
    const int next = index < GetCount() ? static_cast<int>(index) : static_cast<int>(GetCount()) - 1;
    Select(next);
    // When no event set m_selected to next, or nothing is left, -2 keeps OnSelected's repeat check
    // from swallowing the report. Example: deleting the only record gives next -1, and select is
    // told -1.
    if (m_selected != next || next < 0) {
        m_selected = -2; // so that select is told whatever came before
        OnSelected(next);
    }
    return true;
}

void CRecordList::RenameEntry(std::size_t index, const std::wstring& label)
{
    // Bad input is ignored silently. The rename handler is optional, and the row text changes
    // either way.
    if (index >= GetCount() || label.empty() || (m_handlers.accept && !m_handlers.accept(label)))
        return;
    if (m_handlers.rename)
        m_handlers.rename(index, label);
    GetListCtrl()->SetItemText(static_cast<long>(index), label);
}

bool CRecordList::MoveEntry(std::size_t index, bool up)
{
    if (index >= GetCount() || (up && index == 0) || (!up && index + 1 >= GetCount()))
        return false;
    const std::size_t other = up ? index - 1 : index + 1;
    // Swap always gets the lower index first. Example: moving record 2 up calls swap(1, 2).
    if (m_handlers.swap)
        m_handlers.swap(std::min(index, other), std::max(index, other));
    wxListCtrl* list = GetListCtrl();
    const wxString first = list->GetItemText(static_cast<long>(index));
    list->SetItemText(static_cast<long>(index), list->GetItemText(static_cast<long>(other)));
    list->SetItemText(static_cast<long>(other), first);
    // Set before Select, so the selection event finds the same index and select is not called for
    // a record that only moved.
    m_selected = static_cast<int>(other); // the same record, at its new row
    Select(static_cast<int>(other));
    return true;
}

void CRecordList::OnEndLabelEdit(wxListEvent& event)
{
    const long row = event.GetIndex();
    const std::wstring label = event.GetLabel().ToStdWstring();
    if (event.IsEditCancelled())
        return;
    // Vetoed so the control never writes the text itself; AddEntry or RenameEntry write it only if
    // the handlers agree.
    event.Veto(); // the rows change here only
    if (row == static_cast<long>(GetCount())) {
        // Done after the edit control has let go of the row.
        CallAfter([this, label] { AddEntry(label); });
        return;
    }
    RenameEntry(static_cast<std::size_t>(row), label);
}
