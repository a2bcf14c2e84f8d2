/*
 * Serves fixed rows of text as an export table, so the export formats can be tested without a live
 * store. The constructor turns each name into a column header, and CopyRows copies a window of
 * those rows, keeping only the requested columns. IsResultStore reports the flag given at
 * construction.
 */
#pragma once
// An export table of fixed rows, for tests of the export formats: a result
// store's texts, or queue rows with their colours.
#include "processing/export/ExportTable.h"

#include <string>
#include <vector>

class FixedExportTable : public ExportTable
{
public:
    FixedExportTable(const std::vector<std::wstring>& names,
                     std::vector<std::vector<std::wstring>> rows, bool resultStore = true,
                     std::vector<COLORREF> colours = {})
        : m_rows(std::move(rows)), m_colours(std::move(colours)), m_resultStore(resultStore)
    {
        // One header per name; its key comes from MakeKeyName, and the other fields get the same
        // fixed values for every column.
        for (const std::wstring& name : names)
            m_columns.push_back({name, ZK_LV_HEADER::MakeKeyName(name), 12, 0, 1});
    }

    std::vector<ZK_LV_HEADER> Columns() const override { return m_columns; }
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    void CopyRows(int first, int count, const std::vector<int>& columns,
                  std::vector<ExportRow>& out) override
    {
        out.clear();
        // The window is cut at RowCount, so it may hold fewer rows than asked: with 3 rows, first
        // 2 and count 5 gives one row.
        for (int row = first; row < first + count && row < RowCount(); ++row) {
            const auto index = static_cast<std::size_t>(row);
            ExportRow& copy = out.emplace_back();
            for (int column : columns) {
                const auto field = static_cast<std::size_t>(column);
                // A column past the end of a short row gives an empty cell: a two-field row asked
                // for column 4 yields "".
                copy.cells.push_back(field < m_rows[index].size() ? m_rows[index][field]
                                                                  : std::wstring());
            }
            // Rows beyond the colour list get colour 0.
            copy.colour = index < m_colours.size() ? m_colours[index] : 0;
        }
    }
    bool IsResultStore() const override { return m_resultStore; }

private:
    std::vector<ZK_LV_HEADER> m_columns;
    std::vector<std::vector<std::wstring>> m_rows;
    std::vector<COLORREF> m_colours;
    bool m_resultStore;
};
