/*
 * Runs the export dialog's tasks in order, each through its store's own export or, with no store,
 * through the queue. Text and XML formats write one file per task; the workbook format creates one
 * CExcelApplication workbook, adds a sheet per task and saves once at the end. The first failing
 * task ends the run, naming the failed file, or the workbook with its last error.
 */
#include "processing/export/ExportJob.h"

#include "engine/CZelkQueueBase.h"
#include "processing/CZelkResultsBase.h"
#include "processing/export/CExcelApplication.h"
#include "processing/export/TextExportWriter.h"

namespace {

struct TextLayout
{
    const wchar_t* separator;
    const wchar_t* quote;
    unsigned flags;
};

// CSV leaves the separator empty so TextExportWriter fills in the user's list separator, and alone
// quotes cells and writes a header row; ANSI text and the other formats get the plain tab layout,
// which XML does not use.
TextLayout LayoutOf(int format)
{
    using W = TextExportWriter;
    switch (format) {
    case kExportTextUnicode:
        return {L"\t", L"", W::kListSeparator | W::kUnicode};
    case kExportCsv:
        return {L"", L"\"", W::kListSeparator | W::kEscape | W::kHeaderRow};
    default:
        return {L"\t", L"", W::kListSeparator};
    }
}

} // namespace

ExportJob::ExportJob(CZelkQueueBase& queue, int format, std::vector<ExportTask> tasks,
                     std::wstring workbookPath)
    : m_queue(queue), m_format(format), m_tasks(std::move(tasks)),
      m_workbookPath(std::move(workbookPath))
{
}

ExportOutcome ExportJob::Run(CSaveProgress* progress)
{
    ExportOutcome outcome =
        m_format == kExportWorkbook ? RunWorkbook(progress) : RunFiles(progress);
    // Cancel is reported only for an unsaved run, so a flag set after a successful save does not
    // mark it cancelled.
    outcome.cancelled = !outcome.saved && IsSaveCancelled(progress);
    return outcome;
}

ExportOutcome ExportJob::RunFiles(CSaveProgress* progress)
{
    const TextLayout layout = LayoutOf(m_format);
    for (const ExportTask& task : m_tasks) {
        HRESULT result = E_FAIL;
        if (m_format == kExportXml)
            result = task.store ? task.store->ExportXml(task.path, progress, task.columns)
                                : m_queue.ExportToXml(task.path, progress, task.columns);
        else if (task.store)
            result = task.store->ExportText(task.path, progress, layout.separator, layout.quote,
                                            task.columns, layout.flags);
        else
            result = m_queue.ExportToText(task.path, progress, layout.separator, layout.quote,
                                          task.columns, layout.flags);
        if (result != S_OK)
            return {false, false, task.path, {}};
    }
    return {true, false, {}, {}};
}

ExportOutcome ExportJob::RunWorkbook(CSaveProgress* progress)
{
    CExcelApplication workbook;
    if (!workbook.Create(m_workbookPath))
        return {false, false, m_workbookPath, workbook.LastError()};
    for (const ExportTask& task : m_tasks) {
        const HRESULT result =
            task.store ? task.store->ExportExcel(workbook, task.name, progress, task.columns)
                       : m_queue.ExportToExcel(workbook, task.name, progress, task.columns);
        if (result != S_OK)
            return {false, false, m_workbookPath, workbook.LastError()};
    }
    // Tested again so that a cancel arriving after the last task's rows still keeps the workbook
    // from being saved.
    if (IsSaveCancelled(progress) || !workbook.Save())
        return {false, false, m_workbookPath, workbook.LastError()};
    return {true, false, m_workbookPath, {}};
}
