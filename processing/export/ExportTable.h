#pragma once
// A source of an export (a result store or the link queue) as the writers
// see it: its column list and its rows, copied a batch at a time.
//
// Threads: the export runs on a worker thread while the crawl goes on. A
// table takes its source's lock only while it copies one batch and calls
// nothing else meanwhile (no window, no other source), so neither a redraw
// nor an engine thread waits long for it. The source must outlive the table.
#include "foundation/ZK_LV_HEADER.h"
#include "platform/Types.h"

#include <string>
#include <vector>

// One exported row: the cells of the chosen columns, in their order.
struct ExportRow
{
    std::vector<std::wstring> cells;
    COLORREF colour = 0; // the queue's export colour; black for result stores
};

class ExportTable
{
public:
    virtual ~ExportTable() = default;

    // The source's column list (names, key names, widths, export flags).
    virtual std::vector<ZK_LV_HEADER> Columns() const = 0;
    virtual int RowCount() const = 0;
    // Replaces out with the rows at positions first .. first + count - 1 that
    // still exist; each holds one cell per entry of columns (indexes into the
    // column list; one past a row's end gives an empty cell).
    virtual void CopyRows(int first, int count, const std::vector<int>& columns,
                          std::vector<ExportRow>& out) = 0;
    // True for a result store: its cells are harvested texts whose line
    // breaks the formats flatten. False for the queue, whose rows are
    // coloured.
    virtual bool IsResultStore() const = 0;
};
