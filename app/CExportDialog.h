#pragma once
// The export dialog: lists the link queue and every result store of the
// project, lets the user tick the sources, pick an output file for each (or
// one workbook), the format and each source's columns, and then exports on
// a worker thread with a progress bar and an Abort button. Each source keeps
// its choices (file, tick, columns) for the next time.
//
// UI thread. The worker reads the sources under their own locks a batch at a
// time; the dialog never closes while it runs (Cancel aborts it first).
#include "app/CExportSave.h"
#include "foundation/ZK_LV_HEADER.h"
#include "processing/export/ExportJob.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class wxButton;
class wxChoice;
class wxGauge;
class wxListCtrl;
class wxListEvent;
class CZelkQueueBase;
class CZelkResultsBase;

class CExportDialog : public wxDialog
{
public:
    enum
    {
        IDC_FORMAT = 1158,
        IDC_COLUMN_LIST = 1261,
        IDC_RESULT_LIST = 1272,
        IDC_PROGRESS = 1279,
    };

    // The queue and stores of the running core's project.
    explicit CExportDialog(wxWindow* parent);
    CExportDialog(wxWindow* parent, CZelkQueueBase& queue,
                  const std::vector<CZelkResultsBase*>& stores);
    ~CExportDialog() override;

    // Before the dialog is shown: an ExportFormat; others mean XML.
    void SetFormat(int format);
    int GetFormat() const { return m_format; }
    bool IsExporting() const { return m_worker.joinable(); }

    // The controls, for the dialog's own handlers and for tests.
    wxListCtrl& SourceList() { return *m_sources; }
    wxListCtrl& ColumnList() { return *m_columns; }
    wxChoice& FormatChoice() { return *m_formatChoice; }

    // What OK and Cancel do (also reached by their buttons).
    void OnOK();
    void OnCancel();

    // After a workbook is written it is opened in the desktop's program for
    // it; tests set a hook in its place (an empty function: nothing opens).
    using OpenWorkbookHook = std::function<void(const std::wstring& path)>;
    static void SetOpenWorkbookHook(OpenWorkbookHook hook, bool active = true);

private:
    struct Source
    {
        CZelkResultsBase* store = nullptr; // null: the queue
        std::wstring name;
    };

    void BuildControls();
    void FillSources();
    void AddSourceRow(const Source& source);
    void OnSelChangeFormat();
    void ApplyFormat(int format);
    void OnItemChangedResultList(wxListEvent& event, bool checked);
    void OnSourceSelected(wxListEvent& event);
    void OnDblClkResultList(wxListEvent& event);
    void OnColumnChecked(wxListEvent& event);
    void FillColumnList();
    void StoreColumnFlags();
    void EnableOk();

    // The source's export state.
    std::wstring ExportFileOf(const Source& source) const;
    void SetExportFileOf(const Source& source, const std::wstring& file);
    bool IsCheckedOf(const Source& source) const;
    void SetCheckedOf(const Source& source, bool checked);
    std::vector<ZK_LV_HEADER> ColumnsOf(const Source& source) const;
    void SetColumnExportedOf(const Source& source, int column, bool exported);

    void SetRowFile(long row, const std::wstring& file);
    std::wstring RowFile(long row) const;
    bool AnyRowChecked() const;
    // False with a message when two checked sources share one file.
    bool CheckDistinctFiles();
    std::vector<ExportTask> CheckedTasks() const;
    void StartWorker(std::vector<ExportTask> tasks, const std::wstring& workbookPath);
    void OnExportDone(const ExportOutcome& outcome);
    void EnableControls(bool enable);
    void Finish(int code);

    CZelkQueueBase& m_queue;
    std::vector<Source> m_rows; // one per row of the source list
    int m_columnsFilled = 0;
    int m_updating = 0;
    int m_format = kExportXml;
    std::wstring m_extension;
    std::wstring m_filter;
    CExportSave m_progress;
    std::thread m_worker;

    wxListCtrl* m_sources = nullptr;
    wxListCtrl* m_columns = nullptr;
    wxChoice* m_formatChoice = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
};
