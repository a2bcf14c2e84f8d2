#pragma once
// The selection of a list view as the list commands read it: row numbers,
// the links of the selected rows (the queue item of a queue row, the page of
// a result row) and the folder of the first one. Pseudo-URLs are given as
// the address really requested. Rows are read when asked; nothing is kept.
// UI thread.
#include <string>
#include <vector>

class CResultView;
class CZelkClassBase;

// The selected rows in list order; with deselect they are deselected too.
std::vector<int> GetSelectedRows(CResultView& view, bool deselect);
// The number of selected rows (0 without a view).
int CountSelectedRows(const CResultView* view);

// The links of the selected rows of view, whose source is source (the queue
// or a result store), joined by "\r\n"; with all false the first row's only.
// Rows without a link are passed over. False when no link was found.
bool GetSelectedUrl(CResultView& view, CZelkClassBase& source, std::wstring& text, bool all);
// The folder of the first selected link (UrlParts::FolderOf). False when
// there is none.
bool GetSelectedFolder(CResultView& view, CZelkClassBase& source, std::wstring& folder);
