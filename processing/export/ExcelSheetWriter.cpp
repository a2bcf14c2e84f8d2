/*
 * Writes an export's rows into workbook sheets through CExcelApplication. Begin keeps the headers
 * and the result-store choice and opens the first sheet, and Write calls StartSheet again once the
 * row counter passes the workbook's last row, so each continuation sheet repeats the title and
 * header rows.
 */
#include "processing/export/ExcelSheetWriter.h"

#include "processing/export/ExportCellText.h"

ExcelSheetWriter::ExcelSheetWriter(CExcelApplication& workbook, std::wstring sheetName)
    : m_workbook(workbook), m_sheetName(std::move(sheetName))
{
}

bool ExcelSheetWriter::Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore)
{
    // Kept because every continuation sheet rebuilds its header row from them.
    m_columns = columns;
    m_resultStore = resultStore;
    return StartSheet();
}

bool ExcelSheetWriter::StartSheet()
{
    if (!m_workbook.AddWorksheet(m_sheetName))
        return false;
    using Style = CExcelApplication::CellStyle;
    m_workbook.SetValue(kTitleRow, 1, L"Zelk 3", Style::Title);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        m_workbook.SetColumnWidth(column, m_columns[i].width);
        m_workbook.SetValue(kHeaderRow, column, m_columns[i].displayName, Style::Header);
    }
    m_row = kFirstDataRow;
    return true;
}

bool ExcelSheetWriter::Write(ExportRow& row)
{
    // With kLastRow at 1,048,576, writing that row leaves m_row at 1,048,577, so the next row
    // opens a new sheet first.
    if (m_row > CExcelApplication::kLastRow && !StartSheet())
        return false;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        std::wstring& text = row.cells[i];
        const int column = static_cast<int>(i) + 1;
        if (m_resultStore) {
            JoinCellLines(text);
            m_workbook.SetValue(m_row, column, text);
        } else {
            m_workbook.SetValue(m_row, column, text, CExcelApplication::CellStyle::Colour,
                                row.colour);
        }
    }
    ++m_row;
    return true;
}
