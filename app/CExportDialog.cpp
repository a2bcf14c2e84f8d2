/*
 * Lets the user pick which sources to export, one output file per source, the fields of each, and
 * a file format. The URL queue is row 0, then each named result store. The export runs on a worker
 * thread with a progress gauge. Checked state, file name and field flags live in the queue or
 * store and are written back as the user edits. m_updating counts the dialog's own changes, so
 * list handlers ignore the events those changes fire. The worker reports back through CallAfter,
 * and OnExportDone joins it on the UI thread.
 */
#include "app/CExportDialog.h"

#include "app/AppMessageBox.h"
#include "app/PromptExportFile.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/CFilePath.h"
#include "foundation/StringResources.h"
#include "processing/CZelkResultsBase.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <map>

namespace {

// Display name of row 0, the queue, which has no store.
constexpr wchar_t kQueueName[] = L"URL List (Queue)";

struct FormatEntry
{
    int format;
    unsigned textId;
    const wchar_t* text;
    const wchar_t* extension;
    unsigned filterId;
    const wchar_t* filter;
};

// Each format gives its list text, file extension and file-dialog filter, and each text is paired
// with a string id.
const FormatEntry kFormats[] = {
    {kExportTextAnsi, 256, L"Text file (.txt), tab delimited, ASCII", L"txt", 251,
     L"Text file (*.txt)#*.txt##"},
    {kExportTextUnicode, 257, L"Text file (.txt), tab delimited, UNICODE", L"txt", 251,
     L"Text file (*.txt)#*.txt##"},
    {kExportCsv, 258, L"Comma separated (.csv), ASCII", L"csv", 253,
     L"Comma separated value file (*.csv)#*.csv##"},
    {kExportXml, 259, L"Extended Markup Language, XML (.xml)", L"xml", 250,
     L"XML file format (*.xml)#*.xml##"},
    {kExportWorkbook, 261, L"Excel workbook (.xlsx)", L"xlsx", 255,
     L"Excel workbook (*.xlsx)#*.xlsx##"},
};

const FormatEntry& EntryOf(int format)
{
    for (const FormatEntry& entry : kFormats)
        if (entry.format == format)
            return entry;
    // An unknown format falls back to the XML entry.
    return kFormats[3];
}

struct OpenHook
{
    CExportDialog::OpenWorkbookHook hook;
    // When active, the hook replaces the launch of the default application; an active but empty
    // hook opens nothing.
    bool active = false;
};

OpenHook& WorkbookOpener()
{
    // Function-local static, so one hook is shared by every dialog.
    static OpenHook opener;
    return opener;
}

void OpenWorkbook(const std::wstring& path)
{
    const OpenHook& opener = WorkbookOpener();
    if (opener.active) {
        if (opener.hook)
            opener.hook(path);
        return;
    }
    wxLaunchDefaultApplication(path);
}

} // namespace

CExportDialog::CExportDialog(wxWindow* parent)
    : CExportDialog(parent, CZelkMainCore::GetInstance()->GetQueue(),
                    CZelkMainCore::GetInstance()->GetResultsList())
{
}

CExportDialog::CExportDialog(wxWindow* parent, CZelkQueueBase& queue,
                             const std::vector<CZelkResultsBase*>& stores)
    : wxDialog(parent, wxID_ANY, L"Export results", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_queue(queue)
{
    // A null store marks the queue row, and each *Of helper sends that row to m_queue.
    m_rows.push_back({nullptr, kQueueName});
    for (CZelkResultsBase* store : stores) {
        // Null or unnamed stores get no row, so list row i is always m_rows[i].
        if (!store || store->GetName().empty())
            continue;
        const std::wstring caption = store->GetCaption();
        // A store without a caption is listed under its name.
        m_rows.push_back({store, caption.empty() ? store->GetName() : caption});
    }
    BuildControls();
    FillSources();
    SetFormat(m_format);
}

CExportDialog::~CExportDialog()
{
    // Asks a running export to stop and waits for it, so the thread does not outlive the dialog.
    m_progress.SetCancel(true);
    if (m_worker.joinable())
        m_worker.join();
}

void CExportDialog::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const auto label = [&](const wchar_t* text) {
        top->Add(new wxStaticText(this, wxID_ANY, text), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    };
    label(L"Results that available to export");
    m_sources = new wxListCtrl(this, IDC_RESULT_LIST, wxDefaultPosition, wxSize(520, 130),
                               wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    // The check boxes are the per-source export flags; checking one raises the event handled by
    // OnItemChangedResultList.
    m_sources->EnableCheckBoxes();
    m_sources->AppendColumn(L"Result type", wxLIST_FORMAT_LEFT, 150);
    m_sources->AppendColumn(L"Output file", wxLIST_FORMAT_LEFT, 350);
    top->Add(m_sources, 0, wxEXPAND | wxALL, 8);
    label(L"Fields that will be exported into the output file");
    m_columns = new wxListCtrl(this, IDC_COLUMN_LIST, wxDefaultPosition, wxSize(520, 160),
                               wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    m_columns->EnableCheckBoxes();
    m_columns->AppendColumn(L"Field", wxLIST_FORMAT_LEFT, 500);
    top->Add(m_columns, 1, wxEXPAND | wxALL, 8);
    label(L"Output file format:");
    m_formatChoice = new wxChoice(this, IDC_FORMAT);
    for (const FormatEntry& entry : kFormats)
        m_formatChoice->Append(LoadStringOr(entry.textId, entry.text),
                               reinterpret_cast<void*>(static_cast<std::intptr_t>(entry.format)));
    top->Add(m_formatChoice, 0, wxEXPAND | wxALL, 8);
    m_gauge = new wxGauge(this, IDC_PROGRESS, 100);
    m_gauge->Hide();
    top->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ok = new wxButton(this, wxID_OK, L"OK");
    m_cancel = new wxButton(this, wxID_CANCEL, LoadStringOr(344, L"Cancel"));
    buttons->AddStretchSpacer();
    buttons->Add(m_ok, 0, wxRIGHT, 8);
    buttons->Add(m_cancel, 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Closing the window goes through OnCancel, so a running export is aborted rather than the
    // dialog closed.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    m_formatChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeFormat(); });
    m_sources->Bind(wxEVT_LIST_ITEM_CHECKED,
                    [this](wxListEvent& event) { OnItemChangedResultList(event, true); });
    m_sources->Bind(wxEVT_LIST_ITEM_UNCHECKED,
                    [this](wxListEvent& event) { OnItemChangedResultList(event, false); });
    m_sources->Bind(wxEVT_LIST_ITEM_SELECTED, &CExportDialog::OnSourceSelected, this);
    m_sources->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CExportDialog::OnDblClkResultList, this);
    m_columns->Bind(wxEVT_LIST_ITEM_CHECKED, &CExportDialog::OnColumnChecked, this);
    m_columns->Bind(wxEVT_LIST_ITEM_UNCHECKED, &CExportDialog::OnColumnChecked, this);
}

void CExportDialog::FillSources()
{
    // Raised so the CheckItem calls in AddSourceRow do not prompt for a file.
    ++m_updating;
    for (const Source& source : m_rows)
        AddSourceRow(source);
    --m_updating;
}

void CExportDialog::AddSourceRow(const Source& source)
{
    const long row = m_sources->InsertItem(m_sources->GetItemCount(), source.name);
    const std::wstring file = ExportFileOf(source);
    m_sources->SetItem(row, 1, file);
    bool checked = IsCheckedOf(source);
    // A stored checked flag without a file is cleared in the source too. The workbook format is
    // exempt because its single file is asked at OK.
    if (checked && m_format != kExportWorkbook && file.empty()) {
        checked = false;
        SetCheckedOf(source, false);
    }
    m_sources->CheckItem(row, checked);
}

void CExportDialog::SetFormat(int format)
{
    const FormatEntry& entry = EntryOf(format);
    ++m_updating;
    for (unsigned i = 0; i < m_formatChoice->GetCount(); ++i)
        if (reinterpret_cast<std::intptr_t>(m_formatChoice->GetClientData(i)) == entry.format)
            m_formatChoice->SetSelection(static_cast<int>(i));
    --m_updating;
    // Called even when the choice already showed this format, so the filter and row files follow
    // it.
    ApplyFormat(entry.format);
}

void CExportDialog::OnSelChangeFormat()
{
    const int selection = m_formatChoice->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    ApplyFormat(static_cast<int>(
        reinterpret_cast<std::intptr_t>(m_formatChoice->GetClientData(selection))));
}

// A new format renames the chosen files to its extension; the workbook
// format has one file for all, asked at OK, so the rows' files are emptied.
void CExportDialog::ApplyFormat(int format)
{
    const FormatEntry& entry = EntryOf(format);
    ++m_updating;
    m_format = entry.format;
    m_filter = LoadStringOr(entry.filterId, entry.filter);
    // Only an extension change rewrites files. The ANSI and Unicode text formats share "txt", so
    // switching between them keeps every name. Choosing CSV turns "C:\out\links.txt" into
    // "C:\out\links.csv".
    if (m_extension != entry.extension) {
        for (long row = 0; row < static_cast<long>(m_rows.size()); ++row) {
            const Source& source = m_rows[static_cast<std::size_t>(row)];
            std::wstring file = RowFile(row);
            if (m_format == kExportWorkbook) {
                file.clear();
            } else if (file.empty()) {
                if (m_sources->IsItemChecked(row)) {
                    m_sources->CheckItem(row, false);
                    SetCheckedOf(source, false);
                }
            } else {
                CFilePath path(file);
                path.SetExtension(entry.extension);
                file = path.GetFullPath();
            }
            SetRowFile(row, file);
            SetExportFileOf(source, file);
        }
        m_extension = entry.extension;
    }
    --m_updating;
    EnableOk();
}

void CExportDialog::OnItemChangedResultList(wxListEvent& event, bool checked)
{
    // Skips the events raised by the dialog's own CheckItem calls.
    if (m_updating)
        return;
    const long row = event.GetIndex();
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return;
    const Source& source = m_rows[static_cast<std::size_t>(row)];
    ++m_updating;
    if (!checked) {
        SetCheckedOf(source, false);
    } else {
        // Workbook rows need no file of their own, so the prompt is skipped and an empty name is
        // recorded.
        std::optional<std::wstring> chosen = std::wstring();
        if (m_format != kExportWorkbook)
            chosen = PromptExportFile(this, LoadStringOr(249, L"Select output file name"),
                                      RowFile(row), m_filter);
        if (!chosen) {
            // Declining the prompt keeps an existing file; a row that never had one is unchecked
            // again.
            if (RowFile(row).empty()) {
                m_sources->CheckItem(row, false);
                SetCheckedOf(source, false);
            }
        } else {
            SetRowFile(row, *chosen);
            SetExportFileOf(source, *chosen);
            SetCheckedOf(source, true);
            // Selecting the row makes the field list show its fields.
            m_sources->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
    }
    --m_updating;
    FillColumnList();
    EnableOk();
}

void CExportDialog::OnSourceSelected(wxListEvent&)
{
    FillColumnList();
}

void CExportDialog::OnDblClkResultList(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || m_format == kExportWorkbook)
        return;
    ++m_updating;
    // A silent uncheck, then a check with events, so OnItemChangedResultList prompts again
    // starting from the current file.
    m_sources->CheckItem(row, false);
    --m_updating;
    m_sources->CheckItem(row, true); // asks for the file again
}

void CExportDialog::FillColumnList()
{
    ++m_updating;
    // Stays 0 when no row is selected, which keeps StoreColumnFlags from writing flags to a
    // source.
    m_columnsFilled = 0;
    m_columns->DeleteAllItems();
    const long row = m_sources->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0 && row < static_cast<long>(m_rows.size())) {
        // Field list item i is field i of the source, which StoreColumnFlags relies on.
        const std::vector<ZK_LV_HEADER> columns = ColumnsOf(m_rows[static_cast<std::size_t>(row)]);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const long item = m_columns->InsertItem(static_cast<long>(i), columns[i].displayName);
            m_columns->CheckItem(item, columns[i].exportFlag != 0);
        }
        m_columnsFilled = 1;
    }
    --m_updating;
}

void CExportDialog::OnColumnChecked(wxListEvent&)
{
    if (!m_updating)
        StoreColumnFlags();
}

void CExportDialog::StoreColumnFlags()
{
    const long row = m_sources->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (!m_columnsFilled || row < 0 || row >= static_cast<long>(m_rows.size()))
        return;
    const Source& source = m_rows[static_cast<std::size_t>(row)];
    bool any = false;
    // Writes every field's flag, not only the one clicked.
    for (long item = 0; item < m_columns->GetItemCount(); ++item) {
        const bool checked = m_columns->IsItemChecked(item);
        SetColumnExportedOf(source, static_cast<int>(item), checked);
        any = any || checked;
    }
    // At least one field must stay exported. Clearing the last one shows message 409 and checks
    // the first field again, in the list and in the source.
    if (any || m_columns->GetItemCount() == 0)
        return;
    AppMessageBox(this, 409, 0, MB_OK | MB_ICONHAND);
    ++m_updating;
    m_columns->CheckItem(0, true);
    --m_updating;
    SetColumnExportedOf(source, 0, true);
}

void CExportDialog::EnableOk()
{
    m_ok->Enable(!IsExporting() && AnyRowChecked());
}

void CExportDialog::OnOK()
{
    if (IsExporting())
        return;
    if (!AnyRowChecked()) {
        AppMessageBox(this, 484, 0, MB_OK | MB_ICONHAND);
        return;
    }
    std::wstring workbookPath;
    if (m_format == kExportWorkbook) {
        const std::optional<std::wstring> chosen =
            PromptExportFile(this, LoadStringOr(249, L"Select output file name"), {}, m_filter);
        // A cancelled or empty choice leaves the dialog open without exporting.
        if (!chosen || chosen->empty())
            return;
        workbookPath = *chosen;
    } else if (!CheckDistinctFiles()) {
        return;
    }
    // Per-file formats pass an empty workbookPath; each task carries its own path.
    StartWorker(CheckedTasks(), workbookPath);
}

void CExportDialog::OnCancel()
{
    if (!IsExporting()) {
        Finish(wxID_CANCEL);
        return;
    }
    // Stays disabled until the worker stops; EnableControls in OnExportDone turns it on again.
    m_cancel->Disable();
    m_progress.SetCancel(true);
    // Restores the label StartWorker changed to "Abort".
    m_cancel->SetLabel(LoadStringOr(344, L"Cancel"));
}

bool CExportDialog::CheckDistinctFiles()
{
    std::map<std::wstring, long> seen;
    for (long row = 0; row < m_sources->GetItemCount(); ++row) {
        if (!m_sources->IsItemChecked(row))
            continue;
        const std::wstring file = RowFile(row);
        // Exact string comparison; the first repeated file is named in message 1549. For example,
        // two checked rows both set to "out.txt" stop at the second.
        if (!seen.emplace(file, row).second) {
            AppMessageBox(this, 1549, 0, MB_OK | MB_ICONHAND, {file});
            return false;
        }
    }
    return true;
}

std::vector<ExportTask> CExportDialog::CheckedTasks() const
{
    std::vector<ExportTask> tasks;
    for (long row = 0; row < static_cast<long>(m_rows.size()); ++row) {
        if (!m_sources->IsItemChecked(row))
            continue;
        const Source& source = m_rows[static_cast<std::size_t>(row)];
        ExportTask& task = tasks.emplace_back();
        task.store = source.store;
        task.name = source.name;
        task.path = RowFile(row);
        const std::vector<ZK_LV_HEADER> columns = ColumnsOf(source);
        // task.columns holds the indices of fields whose export flag is set now.
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].exportFlag)
                task.columns.push_back(static_cast<int>(i));
    }
    return tasks;
}

void CExportDialog::StartWorker(std::vector<ExportTask> tasks, const std::wstring& workbookPath)
{
    // Also disables Cancel, which is enabled again below as the Abort button.
    EnableControls(false);
    m_progress.SetCancel(false);
    m_progress.SetProgressCtrl(m_gauge);
    m_gauge->SetValue(0);
    m_gauge->Show();
    Layout();
    m_cancel->SetLabel(LoadStringOr(339, L"Abort"));
    m_cancel->Enable();
    // The thread lambda captures the shared job by value, so the job lives as long as the thread
    // needs it.
    auto job = std::make_shared<ExportJob>(m_queue, m_format, std::move(tasks), workbookPath);
    m_worker = std::thread([this, job] {
        const ExportOutcome outcome = job->Run(&m_progress);
        // Runs OnExportDone on the UI thread with its own copy of the outcome.
        CallAfter([this, outcome] { OnExportDone(outcome); });
    });
}

void CExportDialog::OnExportDone(const ExportOutcome& outcome)
{
    // Posting that call was the thread's last step, so this join waits only for the thread to end.
    m_worker.join();
    m_progress.SetProgressCtrl(nullptr);
    EnableControls(true);
    m_gauge->Hide();
    Layout();
    // On success the dialog closes with wxID_OK; a workbook is opened through OpenWorkbook instead
    // of showing a message.
    if (outcome.saved) {
        if (m_format == kExportWorkbook)
            OpenWorkbook(outcome.path);
        else
            AppMessageBox(this, 342, 0, MB_OK | MB_ICONASTERISK);
        Finish(wxID_OK);
        return;
    }
    // A cancelled export leaves the dialog open, with its controls enabled for another try.
    if (outcome.cancelled)
        return;
    // On failure the dialog stays open; the workbook message also carries the reason from the
    // outcome.
    if (m_format == kExportWorkbook)
        AppMessageBox(this, 444, 0, MB_OK | MB_ICONHAND, {outcome.path, outcome.reason});
    else
        AppMessageBox(this, 345, 0, MB_OK | MB_ICONHAND, {outcome.path});
}

void CExportDialog::EnableControls(bool enable)
{
    m_sources->Enable(enable);
    m_columns->Enable(enable);
    m_formatChoice->Enable(enable);
    m_cancel->Enable(enable);
    if (enable)
        EnableOk();
    else
        m_ok->Disable();
}

void CExportDialog::Finish(int code)
{
    // Works whether the dialog was shown with ShowModal or Show.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void CExportDialog::SetOpenWorkbookHook(OpenWorkbookHook hook, bool active)
{
    // Applies to every later export, including exports from dialogs created afterwards.
    WorkbookOpener() = {std::move(hook), active};
}

std::wstring CExportDialog::ExportFileOf(const Source& source) const
{
    return source.store ? source.store->GetExportFile() : m_queue.GetExportFile();
}

void CExportDialog::SetExportFileOf(const Source& source, const std::wstring& file)
{
    if (source.store)
        source.store->SetExportFile(file);
    else
        m_queue.SetExportFile(file);
}

bool CExportDialog::IsCheckedOf(const Source& source) const
{
    return source.store ? source.store->IsExportChecked() : m_queue.IsExportChecked();
}

void CExportDialog::SetCheckedOf(const Source& source, bool checked)
{
    if (source.store)
        source.store->SetExportChecked(checked);
    else
        m_queue.SetExportChecked(checked);
}

std::vector<ZK_LV_HEADER> CExportDialog::ColumnsOf(const Source& source) const
{
    return source.store ? source.store->GetFields(0) : m_queue.GetColumns();
}

void CExportDialog::SetColumnExportedOf(const Source& source, int column, bool exported)
{
    if (source.store)
        source.store->SetFieldExported(column, exported);
    else
        m_queue.SetColumnExported(column, exported);
}

void CExportDialog::SetRowFile(long row, const std::wstring& file)
{
    m_sources->SetItem(row, 1, file);
}

std::wstring CExportDialog::RowFile(long row) const
{
    // The file name lives in list column 1, which is what CheckedTasks and CheckDistinctFiles
    // read.
    return m_sources->GetItemText(row, 1).ToStdWstring();
}

bool CExportDialog::AnyRowChecked() const
{
    // Reads the list's check boxes, not the flags stored in the sources.
    for (long row = 0; row < m_sources->GetItemCount(); ++row)
        if (m_sources->IsItemChecked(row))
            return true;
    return false;
}
