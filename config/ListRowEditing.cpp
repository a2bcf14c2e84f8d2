/*
 * Wires a page's list control to the caller's add, update, show and delete callbacks through event
 * handlers bound on the page for the given ids.
 */
#include "config/ListRowEditing.h"

#include <wx/listctrl.h>

long SelectedListRow(const wxListCtrl& list)
{
    // The first selected row counting from the top, or -1 when no row is selected.
    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void BindDeleteKey(wxWindow& page, int listId, std::function<void()> remove)
{
    // Bound on the page with the list's id, so only that list's key events arrive here. Any other
    // key is skipped on to the next handlers.
    page.Bind(wxEVT_LIST_KEY_DOWN, [remove = std::move(remove)](wxListEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
            remove();
        else
            event.Skip();
    }, listId);
}

void BindRowEditing(wxWindow& page, int listId, int addId, int updateId,
                    std::function<bool(long row)> addOrUpdate,
                    std::function<void()> showSelected)
{
    // Add always passes -1 and Update passes only a selected row of 0 or more, so the callback can
    // tell them apart by the sign.
    page.Bind(wxEVT_BUTTON, [addOrUpdate](wxCommandEvent&) { addOrUpdate(-1); }, addId);
    page.Bind(wxEVT_BUTTON, [&page, listId, addOrUpdate](wxCommandEvent&) {
        // The list is looked up on every press. With no list or no selected row, Update does
        // nothing.
        const auto* list = dynamic_cast<wxListCtrl*>(page.FindWindow(listId));
        if (const long row = list ? SelectedListRow(*list) : -1; row >= 0)
            addOrUpdate(row);
    }, updateId);
    // One handler serves both selection and deselection, so whatever showSelected displays follows
    // the list either way.
    const auto show = [showSelected = std::move(showSelected)](wxListEvent&) { showSelected(); };
    page.Bind(wxEVT_LIST_ITEM_SELECTED, show, listId);
    page.Bind(wxEVT_LIST_ITEM_DESELECTED, show, listId);
}
