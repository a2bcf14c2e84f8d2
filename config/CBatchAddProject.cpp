/*
 * Edits one batch-mode entry: a project file path plus an options text of comma-joined codes. The
 * constructor builds the controls, loads the codes into them and then enables or disables them
 * according to the path. GetOptions reads the codes back from the controls, and Browse replaces
 * the path and remembers its folder.
 */
#include "config/CBatchAddProject.h"

#include "app/FilePrompts.h"
#include "foundation/CFilePath.h"
#include "foundation/GlobalSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sstream>

namespace {
enum
{
    kPath = 1204,
    kBrowse = 1020,
    kNotProcessedLabel = 1351,
    kInclude = 1286,
    kExclude = 1283,
    kIgnore = 1285,
    kProcessed = 1103,
    kFailed = 1102,
    kResults = 1104,
};

// The options in the order they are written, with the control of each.
struct Option
{
    const wchar_t* code;
    int id;
};
// LoadOptions and GetOptions both walk this table, so its order decides the order of codes in the
// written text.
constexpr Option kOptions[] = {{L"INP", kInclude},
                               {L"ENP", kExclude},
                               {L"ER", kResults},
                               {L"EP", kProcessed},
                               {L"EF", kFailed}};

// A shorter text cannot name a project file.
constexpr std::size_t kShortestPath = 4;
} // namespace

// The controls must exist before LoadOptions and the path field can find them with FindWindow, and
// PathReaction runs last so that it sees the final path.
CBatchAddProject::CBatchAddProject(wxWindow* parent, std::wstring path, std::wstring options)
    : wxDialog(parent, wxID_ANY, "Batch mode (project filter)"), m_path(std::move(path))
{
    CreateControls();
    LoadOptions(options);
    static_cast<wxTextCtrl*>(FindWindow(kPath))->ChangeValue(m_path);
    PathReaction();
}

void CBatchAddProject::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxTextCtrl(this, kPath, "", wxDefaultPosition, wxSize(360, -1), wxTE_READONLY),
                 1, wxALIGN_CENTER_VERTICAL);
    pathRow->Add(new wxButton(this, kBrowse, "Browse"), 0, wxLEFT, 4);
    sizer->Add(pathRow, 0, wxEXPAND | wxALL, 8);
    auto* notProcessed = new wxBoxSizer(wxVERTICAL);
    notProcessed->Add(new wxStaticText(this, kNotProcessedLabel, "Non processed URL's"));
    notProcessed->Add(new wxRadioButton(this, kInclude,
                                        "Include to current project (with deep level 0)",
                                        wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                      0, wxLEFT | wxTOP, 12);
    notProcessed->Add(new wxRadioButton(this, kExclude, "Exclude from current project"), 0,
                      wxLEFT | wxTOP, 12);
    notProcessed->Add(new wxRadioButton(this, kIgnore, "Ignore (do nothing)"), 0, wxLEFT | wxTOP,
                      12);
    sizer->Add(notProcessed, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(new wxCheckBox(this, kProcessed, "Exclude processed URL's (recommended)"), 0,
               wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(new wxCheckBox(this, kFailed, "Exclude failed URL's (recommended)"), 0,
               wxLEFT | wxRIGHT | wxTOP, 8);
    auto* results = new wxCheckBox(this, kResults, "Exclude results");
    results->Disable();
    sizer->Add(results, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); }, kBrowse);
}

void CBatchAddProject::LoadOptions(const std::wstring& options)
{
    std::wistringstream codes(options);
    bool notProcessedChosen = false;
    // Each comma-separated code is compared with every table entry; unknown codes are skipped, and
    // a repeated code only sets the same control again. Example: "EP,EF" checks the processed and
    // failed boxes and, because neither INP nor ENP is present, selects Ignore.
    for (std::wstring code; std::getline(codes, code, L',');)
        for (const Option& option : kOptions)
            if (code == option.code) {
                // Checkboxes and radio buttons share one table, so the control's type decides
                // which setter runs.
                if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(option.id)))
                    box->SetValue(true);
                else
                    static_cast<wxRadioButton*>(FindWindow(option.id))->SetValue(true);
                notProcessedChosen =
                    notProcessedChosen || option.id == kInclude || option.id == kExclude;
            }
    // Ignore has no code of its own, so it is the fallback when no not-processed choice was read.
    if (!notProcessedChosen)
        static_cast<wxRadioButton*>(FindWindow(kIgnore))->SetValue(true);
}

std::wstring CBatchAddProject::GetOptions() const
{
    std::wstring options;
    for (const Option& option : kOptions) {
        const wxWindow* control = FindWindow(option.id);
        const auto* box = dynamic_cast<const wxCheckBox*>(control);
        // Ignore produces no code. Example: controls loaded from "EF,INP" give back "INP,EF",
        // because codes come out in table order.
        const bool chosen =
            box ? box->GetValue() : static_cast<const wxRadioButton*>(control)->GetValue();
        if (chosen)
            options += (options.empty() ? L"" : L",") + std::wstring(option.code);
    }
    return options;
}

void CBatchAddProject::PathReaction()
{
    // A path shorter than four characters counts as no project file. When the dialog starts with
    // an empty path, every option and OK are therefore disabled.
    const bool named =
        static_cast<wxTextCtrl*>(FindWindow(kPath))->GetValue().length() >= kShortestPath;
    for (const int id :
         std::initializer_list<int>{kInclude, kExclude, kIgnore, kResults, kProcessed, kFailed,
                                    kNotProcessedLabel, static_cast<int>(wxID_OK)})
        FindWindow(id)->Enable(named);
}

void CBatchAddProject::Browse()
{
    std::wstring folder = theAppSettings.GetString(L"ProjectLastDirectory");
    std::wstring path;
    // When the user cancels, the stored path stays as it was, and PathReaction applies the same
    // state again.
    if (PromptOpenFile(this, path, 264, folder, 263) == kPromptOk) {
        m_path = path;
        static_cast<wxTextCtrl*>(FindWindow(kPath))->ChangeValue(m_path);
        // The chosen file's folder is stored so that the next Browse starts there.
        theAppSettings.SetString(L"ProjectLastDirectory", CFilePath(path).GetFolder());
    }
    PathReaction();
}
