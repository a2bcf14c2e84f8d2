#pragma once
// Runs one export: the chosen columns of a table through a format's writer,
// a batch of rows at a time, so the source's lock is held only for one
// batch's copy. Progress goes to the progress object as the percentage of
// rows done (when it changes; 100 only at a successful end, 0 after a
// failure); its cancel flag is tested before every row.
//
// Threads: any thread but the UI's (the export's worker); the caller waits.
#include "foundation/CSaveProgress.h"
#include "platform/Types.h"
#include "processing/export/ExportTable.h"
#include "processing/export/ExportWriter.h"

#include <string>
#include <vector>

class CExcelApplication;

// columns: indexes into the table's column list, in output order; indexes
// the list does not have are left out. S_OK, or E_FAIL on a failed write or
// a cancel.
HRESULT ExportRows(ExportTable& table, const std::vector<int>& columns, ExportWriter& writer,
                   CSaveProgress* progress);

// The file formats. The file is written under a temporary name beside path
// and renamed over it at the end; after a failure or a cancel the earlier
// file at path is untouched and no temporary file stays. Flags as
// TextExportWriter's.
HRESULT ExportTableToText(ExportTable& table, const std::wstring& path, CSaveProgress* progress,
                          const std::wstring& separator, const std::wstring& quote,
                          const std::vector<int>& columns, unsigned flags);
HRESULT ExportTableToXml(ExportTable& table, const std::wstring& path, CSaveProgress* progress,
                         const std::vector<int>& columns);
// Sheets of workbook (ExcelSheetWriter); the caller saves the workbook.
HRESULT ExportTableToExcel(ExportTable& table, CExcelApplication& workbook,
                           const std::wstring& sheetName, CSaveProgress* progress,
                           const std::vector<int>& columns);
