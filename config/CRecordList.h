#pragma once
// An editable list whose rows stand for records the owner keeps in a list of
// its own (steps, rules, result types). The toolbar's new, delete, up and
// down, and a label edited in place, change the rows and, in the same
// handler and by the same index, the owner's records through its handlers;
// so rows and records never part. The last row is the list box's empty row
// for a new entry and stands for no record.
//
// UI thread. The handlers may refuse a new entry or a deletion (answering
// false); the rows then stay as they were.
#include <wx/editlbox.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CRecordList : public wxEditableListBox
{
public:
    struct Handlers
    {
        std::function<bool(const std::wstring& label)> add; // append a record
        std::function<bool(std::size_t index)> remove;
        std::function<void(std::size_t index, const std::wstring& label)> rename;
        std::function<void(std::size_t first, std::size_t second)> swap; // neighbours
        std::function<void(int index)> select; // -1: no record selected
        // May refuse a label, new or renamed (after saying why); the rows
        // then stay as they were.
        std::function<bool(const std::wstring& label)> accept;
    };

    CRecordList(wxWindow* parent, wxWindowID id, const wxString& label, Handlers handlers);

    // The rows anew, one per record; nothing selected afterwards (select is
    // told -1).
    void SetLabels(const std::vector<std::wstring>& labels);
    // The selected record's index; -1 for none.
    int GetSelection() const { return m_selected; }
    // Selects a record's row (-1: none); select is told.
    void Select(int index);
    // Records shown.
    std::size_t GetCount() const;

    // The user's actions, as the toolbar and the in-place edit do them.
    bool AddEntry(const std::wstring& label);
    bool DeleteEntry(std::size_t index);
    void RenameEntry(std::size_t index, const std::wstring& label);
    bool MoveEntry(std::size_t index, bool up);

private:
    void OnEndLabelEdit(wxListEvent& event);
    void OnSelected(int index);

    Handlers m_handlers;
    int m_selected = -1;
    bool m_filling = false;
};
