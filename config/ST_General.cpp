/*
 * Builds and runs the General page: the interface language, five tray options, and the project
 * auto-start and auto-save options. OnInitDialog loads the checks and the save period, and fills
 * the language choice from the pack folder. SaveSettings writes the checks, a clamped save period,
 * and the chosen pack's path. m_paths links the two: each entry's client data is an index into it,
 * and 0 stands for the built-in language. Changing the language only shows a notice that a restart
 * is needed.
 */
#include "config/ST_General.h"

#include "app/AppMessageBox.h"
#include "app/CZelk3App.h"
#include "app/CZelkResources.h"
#include "app/FillLanguageCombo.h"
#include "config/CheckKeys.h"
#include "config/NumberEdit.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/taskbar.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// This is a string-table id for the message shown when the language changes.
constexpr std::uint32_t kRestartText = 434;
// SaveSettings clamps the auto-save period, in minutes, to this range.
constexpr int kMinAutoSave = 5;
constexpr int kMaxAutoSave = 300;

const CHECK_KEY kChecks[] = {
    {ST_General::kMinimizeToTray, L"MinimizeToTray"},
    {ST_General::kCloseToTray, L"CloseToTray"},
    {ST_General::kAlwaysShowTrayIcon, L"AlwaysShowTrayIcon"},
    {ST_General::kSingleClickOpenTray, L"SingleClickOpenTray"},
    {ST_General::kShowBalloonHelp, L"ShowBalloonHelp"},
    {ST_General::kAutoStartProject, L"AutoStartProject"},
    {ST_General::kAutoSaveProject, L"AutoSaveProject"},
    {ST_General::kCombineQueues, L"CombineQueues"},
    {ST_General::kNoDisplayProcessed, L"NoDisplayProcessed"},
    {ST_General::kEnableMemoryLimit, L"EnableMemoryLimit"},
};

// Returns an empty folder when the running application object is not a CZelk3App.
std::wstring ProgramPackFolder()
{
    const auto* app = dynamic_cast<CZelk3App*>(wxTheApp);
    return app ? app->Resources().LanguageFolder() : std::wstring();
}

// Puts the check inside the given static box and returns it, so the caller can bind or disable it
// in the same statement.
wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, int id, const wxString& label)
{
    auto* box = new wxCheckBox(parent, id, label);
    sizer->Add(box, 0, wxALL, parent->FromDIP(3));
    return box;
}

} // namespace

ST_General::ST_General()
{
    SetCaption(L"General");
}

void ST_General::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* language = new wxBoxSizer(wxHORIZONTAL);
    language->Add(new wxStaticText(this, wxID_ANY, "Interface language:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    language->Add(new wxChoice(this, kLanguage), 1);
    sizer->Add(language, 0, wxEXPAND | wxALL, gap);

    auto* tray = new wxStaticBoxSizer(wxVERTICAL, this, "Tray");
    wxWindow* trayBox = tray->GetStaticBox();
    AddCheck(trayBox, tray, kMinimizeToTray, "Minimize to tray");
    AddCheck(trayBox, tray, kCloseToTray, "Close to tray");
    AddCheck(trayBox, tray, kAlwaysShowTrayIcon, "Alway show tray icon");
    AddCheck(trayBox, tray, kSingleClickOpenTray, "Single click on tray icon to open");
    AddCheck(trayBox, tray, kShowBalloonHelp, "Show balloon notification in tray");
    // The tray checks are still loaded and saved through kChecks, so their stored values survive
    // on a desktop without a tray.
    if (!wxTaskBarIcon::IsAvailable()) {
        for (const int id : {kMinimizeToTray, kCloseToTray, kAlwaysShowTrayIcon,
                             kSingleClickOpenTray, kShowBalloonHelp})
            FindWindow(id)->Disable();
        tray->Add(new wxStaticText(trayBox, wxID_ANY,
                                   "This desktop has no tray: the window is minimised instead."),
                  0, wxALL, gap);
    }
    sizer->Add(tray, 0, wxEXPAND | wxALL, gap);

    auto* project = new wxStaticBoxSizer(wxVERTICAL, this, "Project/Queue list");
    wxWindow* projectBox = project->GetStaticBox();
    AddCheck(projectBox, project, kAutoStartProject, "Auto start project after creation");
    AddCheck(projectBox, project, kAutoSaveProject, "Autosave project during scan process")
        ->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAutoSaveProjectClicked(); });
    auto* period = new wxBoxSizer(wxHORIZONTAL);
    period->AddSpacer(FromDIP(20));
    period->Add(new wxStaticText(projectBox, kEveryLabel, "Every"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    period->Add(MakeNumberEdit(projectBox, kAutoSavePeriod), 0, wxRIGHT, gap);
    period->Add(new wxStaticText(projectBox, kMinutesLabel, "min."), 0, wxALIGN_CENTER_VERTICAL);
    project->Add(period, 0, wxALL, FromDIP(3));
    // These three checks are created disabled. They stay in kChecks, so their stored values are
    // read and written back unchanged.
    AddCheck(projectBox, project, kCombineQueues, "Combine processed/active jobs in one list")
        ->Disable();
    AddCheck(projectBox, project, kNoDisplayProcessed,
             "Do not display processed documents in queue list")
        ->Disable();
    AddCheck(projectBox, project, kEnableMemoryLimit,
             "Enable memory limit tracking (use on huge jobs list)")
        ->Disable();
    sizer->Add(project, 0, wxEXPAND | wxALL, gap);
    SetSizer(sizer);

    Control<wxChoice>(kLanguage)->Bind(wxEVT_CHOICE,
                                       [this](wxCommandEvent&) { OnLanguageChanged(); });
}

bool ST_General::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheckKeys(*this, kChecks);
    LoadEditInt(kAutoSavePeriod, L"AutoSavePeriod");
    auto* language = Control<wxChoice>(kLanguage);
    // The pack folder set before Create takes precedence; otherwise the program's own language
    // folder is used.
    FillLanguageCombo(language, m_paths, m_packFolder.value_or(ProgramPackFolder()),
                      m_pSettings->GetString(L"Language"));
    // With at most one entry, such as the built-in language alone, there is nothing to choose, so
    // the choice is disabled.
    language->Enable(language->GetCount() > 1);
    // This runs after loading, so the period controls follow the saved auto-save check.
    OnAutoSaveProjectClicked();
    return true;
}

void ST_General::OnAutoSaveProjectClicked()
{
    EnableByCheck(kAutoSaveProject, {kEveryLabel, kMinutesLabel, kAutoSavePeriod});
}

void ST_General::OnLanguageChanged()
{
    AppMessageBox(this, kRestartText, 0, MB_OK | MB_ICONASTERISK);
}

void ST_General::SaveSettings()
{
    SaveCheckKeys(*this, kChecks);
    // The period is saved only while auto-save is on. Otherwise the stored period is left as it
    // was.
    if (m_pSettings->GetBool(L"AutoSaveProject")) {
        SaveEditInt(kAutoSavePeriod, L"AutoSavePeriod");
        // For example, a typed 2 becomes 5 and 1000 becomes 300. Reloading the edit then shows the
        // value that was actually stored.
        m_pSettings->SetNumber(
            L"AutoSavePeriod",
            std::clamp(m_pSettings->GetNumber(L"AutoSavePeriod"), kMinAutoSave, kMaxAutoSave));
        LoadEditInt(kAutoSavePeriod, L"AutoSavePeriod");
    }
    const auto* language = Control<wxChoice>(kLanguage);
    const int selection = language->GetSelection();
    // Client data 0, or no selection, stores an empty language. Client data k stores m_paths[k-1],
    // so 2 stores m_paths[1]. An index past the end also stores an empty language.
    const auto index = selection == wxNOT_FOUND
                           ? 0
                           : reinterpret_cast<std::size_t>(language->GetClientData(selection));
    m_pSettings->SetString(L"Language",
                           index == 0 || index > m_paths.size() ? L"" : m_paths[index - 1]);
}
