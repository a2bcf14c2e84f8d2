#pragma once
// One export of the export dialog: the chosen sources, one after the other,
// in one format. The text formats write a file per source; the workbook
// format one workbook with a sheet per source. Stops at the first failure.
//
// Threads: Run is called on a worker thread and returns when the export is
// done; the progress object's cancel flag stops it from any other thread.
// The queue and the stores must outlive the run (the dialog is modal, so no
// project closes meanwhile).
#include "foundation/CSaveProgress.h"

#include <string>
#include <vector>

class CZelkQueueBase;
class CZelkResultsBase;

// Export formats, as the dialog's format list numbers them.
enum ExportFormat : int
{
    kExportTextAnsi = 0,
    kExportTextUnicode = 1,
    kExportCsv = 2,
    kExportXml = 3,
    kExportWorkbook = 5,
};

struct ExportTask
{
    CZelkResultsBase* store = nullptr; // null: the link queue
    std::wstring name;                 // as the dialog lists it; the sheet's name
    std::wstring path;                 // the output file (text formats)
    std::vector<int> columns;          // the exported columns, in order
};

struct ExportOutcome
{
    bool saved = false;
    bool cancelled = false;
    std::wstring path;   // of the failed file, or the workbook
    std::wstring reason; // why a workbook failed; empty when unknown
};

class ExportJob
{
public:
    // workbookPath: the workbook's file for kExportWorkbook.
    ExportJob(CZelkQueueBase& queue, int format, std::vector<ExportTask> tasks,
              std::wstring workbookPath = {});

    ExportOutcome Run(CSaveProgress* progress);

private:
    ExportOutcome RunFiles(CSaveProgress* progress);
    ExportOutcome RunWorkbook(CSaveProgress* progress);

    CZelkQueueBase& m_queue;
    int m_format;
    std::vector<ExportTask> m_tasks;
    std::wstring m_workbookPath;
};
