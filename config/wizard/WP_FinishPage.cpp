/*
 * Lays out the wizard's last page and, for WP_SetLimits, the same page with m_limitsOnly set,
 * which leaves out the batch controls and the review box. OnSetActive and the batch-list code test
 * Control's result for null before using it. Reactions enable the fields under each check box.
 * Batch rows are added or edited through CBatchAddProject and SetBatchProject. ValidateSettings
 * saves first, then corrects out-of-range limits and refuses.
 */
#include "config/wizard/WP_FinishPage.h"

#include "app/AppMessageBox.h"
#include "config/CBatchAddProject.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

namespace {
enum
{
    kUseBatch = 1114,
    kBatchList = 1263,
    kAddProject = 1030,
    kProcessed = 1217,
    kUseJobLimit = 1111,
    kJobLimit = 1205,
    kJobLabel = 1334,
    kUseResults = 1112,
    kResults = 1206,
    kResultsLabel = 1336,
    kReview = 1113,
};

// Upper bound for the queue and processed limits; larger values are cut down to it.
constexpr int kMaxLimit = 1000000;
} // namespace

WP_FinishPage::WP_FinishPage() : WP_FinishPage(false) {}

WP_FinishPage::WP_FinishPage(bool limitsOnly) : CSettingsPropertyPage(137), m_limitsOnly(limitsOnly)
{
}

void WP_FinishPage::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Returns the window so a control can be kept and changed after it is placed.
    const auto add = [&](wxWindow* window, int left = 4) {
        sizer->Add(window, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, left);
        return window;
    };
    // A label and an edit on one row, indented 20; labelId lets Reactions enable the label
    // together with its edit.
    const auto number = [&](int id, int labelId, const char* label) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, labelId, label), 1, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(90, -1)));
        sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 20);
    };
    auto* heading = new wxStaticText(this, wxID_ANY, "Global settings.");
    heading->SetFont(heading->GetFont().Bold());
    add(heading);
    if (!m_limitsOnly) {
        add(new wxCheckBox(this, kUseBatch,
                           "Enable batch mode (exclude results/links from previous projects)"));
        add(new wxListCtrl(this, kBatchList, wxDefaultPosition, wxSize(-1, 90),
                           wxLC_REPORT | wxLC_SINGLE_SEL),
            20);
        sizer->Add(new wxButton(this, kAddProject, "Add project"), 0, wxLEFT | wxTOP, 20);
    }
    number(kProcessed, wxID_ANY, "Active jobs limit (documents will be processed during this scan)");
    add(new wxCheckBox(this, kUseJobLimit, "Enable Queue list limit (default 50000)"));
    number(kJobLimit, kJobLabel, "Max. documents during this scan");
    auto* results = add(new wxCheckBox(
        this, kUseResults,
        "Enable results limit (stop when required num of results will be collected)"));
    // Starts disabled; OnSetActive enables it unless the United States lock applies.
    results->Disable();
    number(kResults, kResultsLabel, "Max. results during this scan");
    if (!m_limitsOnly)
        add(new wxCheckBox(this, kReview,
                           "Review global settings before scan (black lists, replacements...)"));
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Reactions(); }, kUseBatch);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Reactions(); }, kUseJobLimit);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Reactions(); }, kUseResults);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditBatchProject(-1); }, kAddProject);
    // Null on the limits-only page, where the batch list is never made, so its handlers are bound
    // only when it exists.
    if (auto* list = Control<wxListCtrl>(kBatchList)) {
        list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                   [this](wxListEvent& event) { EditBatchProject(event.GetIndex()); });
        list->Bind(wxEVT_LIST_KEY_DOWN, [list](wxListEvent& event) {
            // -1 when nothing is selected, which the row >= 0 test below turns away.
            const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
            if (event.GetKeyCode() == WXK_DELETE && list->IsEnabled() && row >= 0)
                list->DeleteItem(row);
        });
    }
}

bool WP_FinishPage::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheck(kUseBatch, L"UseExcludeBatch");
    LoadCheck(kUseJobLimit, L"UseJobLimit");
    LoadCheck(kReview, L"ReviewGlobalSettings");
    LoadEditInt(kJobLimit, L"ProjectLimit");
    LoadEditInt(kProcessed, L"ProcessedLimit");
    // The two columns must exist before the ExcludeBatch rows are loaded into them; Reactions then
    // follows the loaded checks.
    SetupListColumns(this, L"Project\tOptions", kBatchList, 2);
    LoadListCtrl(kBatchList, L"ExcludeBatch");
    LoadCheck(kUseResults, L"UseResultsLimit");
    LoadEditInt(kResults, L"ResultsLimit");
    Reactions();
    return true;
}

void WP_FinishPage::OnSetActive()
{
    // With ScanEmail and USAGeo both on, the results limit and batch mode are forced on and
    // locked; otherwise they are only unlocked and keep their current value.
    const bool usa = m_pSettings->GetBool(L"ScanEmail") && m_pSettings->GetBool(L"USAGeo");
    for (int id : {kUseResults, kUseBatch}) {
        auto* box = Control<wxCheckBox>(id);
        if (!box)
            continue;
        if (usa)
            box->SetValue(true);
        box->Enable(!usa);
    }
    Reactions();
}

void WP_FinishPage::Reactions()
{
    EnableByCheck(kUseBatch, {kBatchList, kAddProject});
    EnableByCheck(kUseJobLimit, {kJobLimit, kJobLabel});
    EnableByCheck(kUseResults, {kResults, kResultsLabel});
}

// Refuses a missing list, an empty path, a path holding TAB, CR or LF, and a row past the end; a
// negative row appends. For example, with 3 rows, row 3 is refused and row -1 inserts at index 3.
bool WP_FinishPage::SetBatchProject(long row, const std::wstring& path, const std::wstring& options)
{
    auto* list = Control<wxListCtrl>(kBatchList);
    if (!list || path.empty() || path.find_first_of(L"\t\r\n") != std::wstring::npos ||
        row >= list->GetItemCount())
        return false;
    if (row < 0)
        row = list->InsertItem(list->GetItemCount(), path);
    else
        list->SetItemText(row, path);
    list->SetItem(row, 1, options);
    return true;
}

void WP_FinishPage::EditBatchProject(long row)
{
    auto* list = Control<wxListCtrl>(kBatchList);
    if (!list || row >= list->GetItemCount())
        return;
    // A new row starts with the options "EP,EF", the same default as SetBatchProject.
    std::wstring path, options = L"EP,EF";
    if (row >= 0) {
        path = list->GetItemText(row, 0).ToStdWstring();
        options = list->GetItemText(row, 1).ToStdWstring();
    }
    CBatchAddProject dialog(this, path, options);
    // Cancel changes nothing; an accepted path the list cannot hold is reported instead of listed.
    if (dialog.ShowModal() == wxID_OK &&
        !SetBatchProject(row, dialog.GetPath(), dialog.GetOptions()))
        AppMessageBoxText(this, L"A project path with a tab or a line break cannot be listed.",
                          MB_OK | MB_ICONHAND);
}

void WP_FinishPage::SaveSettings()
{
    SaveCheck(kUseBatch, L"UseExcludeBatch");
    SaveCheck(kUseJobLimit, L"UseJobLimit");
    SaveCheck(kReview, L"ReviewGlobalSettings");
    SaveEditInt(kJobLimit, L"ProjectLimit");
    SaveListCtrl(kBatchList, L"ExcludeBatch");
    SaveCheck(kUseResults, L"UseResultsLimit");
    SaveEditInt(kResults, L"ResultsLimit");
    SaveEditInt(kProcessed, L"ProcessedLimit");
}

// Saves, then checks every limit without stopping at the first problem, so several messages may
// appear and each correctable value is fixed before false is returned. For example, ResultsLimit 0
// becomes 100, ProjectLimit 0 becomes 50000, and ProjectLimit 2000000 becomes 1000000.
bool WP_FinishPage::ValidateSettings()
{
    SaveSettings();
    bool accepted = true;
    const auto refuse = [&](unsigned textId, const std::wstring& text) {
        if (textId != 0)
            AppMessageBox(this, textId, 0, MB_OK | MB_ICONHAND);
        else
            AppMessageBoxText(this, text, MB_OK | MB_ICONHAND);
        accepted = false;
    };
    CZelkSettings& s = *m_pSettings;
    if (s.GetBool(L"UseResultsLimit") && s.GetNumber(L"ResultsLimit") < 1) {
        s.SetNumber(L"ResultsLimit", 100);
        refuse(413, {});
        LoadEditInt(kResults, L"ResultsLimit");
    }
    if (s.GetBool(L"UseJobLimit") && s.GetNumber(L"ProjectLimit") < 1) {
        s.SetNumber(L"ProjectLimit", 50000);
        refuse(0, L"Incorrect queue limit value has been set to 50000 (default)");
        LoadEditInt(kJobLimit, L"ProjectLimit");
    } else if (s.GetBool(L"UseJobLimit") && s.GetNumber(L"ProjectLimit") > kMaxLimit) {
        s.SetNumber(L"ProjectLimit", kMaxLimit);
        refuse(576, {});
        LoadEditInt(kJobLimit, L"ProjectLimit");
    }
    // Tested whether or not any box is checked; a value below 1 is refused but, unlike the other
    // limits, left as it is.
    if (s.GetNumber(L"ProcessedLimit") < 1) {
        refuse(402, {});
    } else if (s.GetNumber(L"ProcessedLimit") > kMaxLimit) {
        s.SetNumber(L"ProcessedLimit", kMaxLimit);
        refuse(576, {});
        LoadEditInt(kProcessed, L"ProcessedLimit");
    }
    return accepted;
}
