#pragma once
// The report lists of the settings pages that are edited row by row.
#include <functional>

class wxListCtrl;
class wxWindow;

// The selected row of a single-selection list, or -1.
long SelectedListRow(const wxListCtrl& list);

// Delete (also on the keypad) in the list runs remove; other keys go on.
void BindDeleteKey(wxWindow& page, int listId, std::function<void()> remove);

// A list edited through the boxes beside it: Add makes a row of the boxes
// (addOrUpdate(-1)), Update rewrites the selected row, and every change of
// the selection shows it in the boxes.
void BindRowEditing(wxWindow& page, int listId, int addId, int updateId,
                    std::function<bool(long row)> addOrUpdate,
                    std::function<void()> showSelected);
