/*
 * Drives an ExportWriter over an ExportTable: ExportRows turns the requested indexes into headers,
 * calls Begin, hands the rows batch by batch to Write and then calls End. ExportTableToText and
 * ExportTableToXml wrap that run in WriteFileAtomically and give the writer its sink;
 * ExportTableToExcel writes straight into the caller's workbook.
 */
#include "processing/export/ExportRows.h"

#include "foundation/TextFiles.h"
#include "processing/export/ExcelSheetWriter.h"
#include "processing/export/TextExportWriter.h"
#include "processing/export/XmlExportWriter.h"

namespace {

constexpr int kBatchRows = 512;

bool CopyAndWrite(ExportTable& table, const std::vector<int>& columns, ExportWriter& writer,
                  CSaveProgress* progress)
{
    // Read once, so rows added during the export are left out; a batch may hold fewer rows than
    // asked when rows have gone meanwhile.
    const int rows = table.RowCount();
    int lastPercent = -1;
    std::vector<ExportRow> batch;
    for (int first = 0; first < rows; first += kBatchRows) {
        // With 1,300 rows the batches start at 0, 512 and 1,024, the last asking for 276.
        table.CopyRows(first, std::min(kBatchRows, rows - first), columns, batch);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (IsSaveCancelled(progress))
                return false;
            const int percent = SavePercent(static_cast<unsigned>(first) + i, rows);
            // 100 is held back so only ExportRows reports it, after End has succeeded.
            if (percent != lastPercent && percent != 100) {
                ReportSaveProgress(progress, percent);
                lastPercent = percent;
            }
            if (!writer.Write(batch[i]))
                return false;
        }
    }
    return true;
}

} // namespace

HRESULT ExportRows(ExportTable& table, const std::vector<int>& columns, ExportWriter& writer,
                   CSaveProgress* progress)
{
    const std::vector<ZK_LV_HEADER> all = table.Columns();
    std::vector<int> chosen;
    std::vector<ZK_LV_HEADER> headers;
    for (int column : columns) {
        // Out-of-range indexes leave both lists together, keeping chosen and headers position for
        // position.
        if (column >= 0 && static_cast<std::size_t>(column) < all.size()) {
            chosen.push_back(column);
            headers.push_back(all[static_cast<std::size_t>(column)]);
        }
    }
    // Short-circuiting skips End after a failed Begin or an aborted row loop.
    const bool done = writer.Begin(headers, table.IsResultStore()) &&
                      CopyAndWrite(table, chosen, writer, progress) && writer.End();
    ReportSaveProgress(progress, done ? 100 : 0);
    return done ? S_OK : E_FAIL;
}

HRESULT ExportTableToText(ExportTable& table, const std::wstring& path, CSaveProgress* progress,
                          const std::wstring& separator, const std::wstring& quote,
                          const std::vector<int>& columns, unsigned flags)
{
    // An empty path fails without calling WriteFileAtomically; the lambda's answer tells it
    // whether the written file replaces path.
    const bool saved = !path.empty() && WriteFileAtomically(path, [&](AtomicFileSink& sink) {
        TextExportWriter writer([&](std::string_view bytes) { return sink.Write(bytes); },
                                separator, quote, flags);
        return ExportRows(table, columns, writer, progress) == S_OK;
    });
    return saved ? S_OK : E_FAIL;
}

HRESULT ExportTableToXml(ExportTable& table, const std::wstring& path, CSaveProgress* progress,
                         const std::vector<int>& columns)
{
    const bool saved = !path.empty() && WriteFileAtomically(path, [&](AtomicFileSink& sink) {
        XmlExportWriter writer([&](std::string_view bytes) { return sink.Write(bytes); });
        return ExportRows(table, columns, writer, progress) == S_OK;
    });
    return saved ? S_OK : E_FAIL;
}

HRESULT ExportTableToExcel(ExportTable& table, CExcelApplication& workbook,
                           const std::wstring& sheetName, CSaveProgress* progress,
                           const std::vector<int>& columns)
{
    ExcelSheetWriter writer(workbook, sheetName);
    return ExportRows(table, columns, writer, progress);
}
