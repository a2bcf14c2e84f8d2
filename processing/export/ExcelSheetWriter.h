#pragma once
// One source's sheet of a workbook: "Zelk 3" in A2, the column names in row
// 6 (bold, black on RGB FFC000, the columns' widths), the rows from row 7.
// A sheet that is full continues on a new sheet of the same name, which the
// workbook numbers "Name (2)", "Name (3)" ...
#include "processing/export/CExcelApplication.h"
#include "processing/export/ExportWriter.h"

class ExcelSheetWriter : public ExportWriter
{
public:
    static constexpr std::uint32_t kTitleRow = 2;
    static constexpr std::uint32_t kHeaderRow = 6;
    static constexpr std::uint32_t kFirstDataRow = 7;
    // 1,048,570: the data rows one sheet holds.
    static constexpr std::uint32_t kRowsPerSheet = CExcelApplication::kLastRow - kFirstDataRow + 1;

    ExcelSheetWriter(CExcelApplication& workbook, std::wstring sheetName);

    bool Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore) override;
    bool Write(ExportRow& row) override;
    bool End() override { return true; }

private:
    bool StartSheet();

    CExcelApplication& m_workbook;
    std::wstring m_sheetName;
    std::vector<ZK_LV_HEADER> m_columns;
    bool m_resultStore = false;
    std::uint32_t m_row = 0;
};
