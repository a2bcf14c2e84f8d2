/*
 * Builds and runs the main frame. The constructor assembles the ribbon, the tab notebook and the
 * docked panes, restores the saved layout and binds every command. Engine notifications from any
 * thread come in through the Post methods, which defer all their work to the UI thread with
 * CallAfter. Command states live in m_commands, and the update-UI handler copies them onto the
 * ribbon and the menus. Closing goes through BeginShutdown, a one-second exit poll that waits for
 * the engine to stop, and FinishClose, which destroys the window.
 */
#include "app/CZELK3_Window.h"

#include "app/AppMessageBox.h"
#include "app/CExportDialog.h"
#include "app/CRunControl.h"
#include "app/CTrayIconEx.h"
#include "app/CZelk3App.h"
#include "app/CZelkResources.h"
#include "app/CZelkStatusBar.h"
#include "app/CommandIds.h"
#include "app/CommandMenus.h"
#include "app/InstanceMutex.h"
#include "app/ListCommands.h"
#include "app/MainWindowCommands.h"
#include "app/MainWindowLayout.h"
#include "app/MainWindowTitle.h"
#include "app/MonitorPanelLinks.h"
#include "app/NewProjectCommands.h"
#include "app/ProgramKey.h"
#include "app/ProjectFileWork.h"
#include "app/ProjectLoading.h"
#include "app/ProjectSaving.h"
#include "app/RunCommandStates.h"
#include "app/SettingsBackup.h"
#include "app/ShowPopupWindow.h"
#include "app/StartPage.h"
#include "app/panes/CMonitorPanel.h"
#include "app/panes/TaskPanel.h"
#include "app/ribbon/CommandIcons.h"
#include "app/ribbon/RibbonPages.h"
#include "app/ribbon/RibbonThemes.h"
#include "app/ribbon/SpeedGraph.h"
#include "app/views/ResultWindows.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkStatus.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"

#include <wx/aui/auibook.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>

#include <unistd.h>

namespace {

constexpr int kExitPollTimer = 101;
// With the limit below, 30 polls of 1000 ms give the engine about 30 seconds.
constexpr int kExitPollMs = 1000;
// The exit poll gives the engine this many seconds, then the program ends
// without it rather than linger invisibly.
constexpr int kExitPollLimit = 30;

constexpr wchar_t kThemeSection[] = L"Ribbon Style State";

// The engine core; a test may run the window without one.
CZelkMainCore* Core()
{
    return CZelkMainCore::GetInstance();
}

void SetCoreMainWindow(bool present)
{
    if (CZelkMainCore* core = Core())
        core->SetMainWindow(present);
}

} // namespace

CZELK3_Window::CZELK3_Window(const CZelkResources& resources)
    : wxFrame(nullptr, wxID_ANY, LoadStringText(57344), wxDefaultPosition, wxSize(1100, 760),
              wxDEFAULT_FRAME_STYLE, "Zelk3MainWindow"),
      m_resources(resources), m_exitPoll(this, kExitPollTimer)
{
    SetIcons(ProgramIcons());
    RegisterCommands();
    SetStatusBar(new CZelkStatusBar(this));
    // Without a tray m_tray stays null, and every tray path checks for that.
    if (wxTaskBarIcon::IsAvailable()) {
        m_tray = new CTrayIconEx(*this);
        m_tray->Show(theAppSettings.GetBool(L"AlwaysShowTrayIcon"));
    }
    // Order matters: BuildRibbon creates the dock area the pane manager manages, CreateTabs puts
    // the centre pane into it, and the layout is restored only once all panes are added.
    BuildRibbon();
    CreateTabs();
    AddDockingPanes(m_panes);
    RestorePaneLayout(m_panes);
    RestoreWindowPlacement(*this, m_normalRect);
    // The setting follows whatever visibility the restored layout gave the monitor pane.
    SyncLogWindow(m_panes.GetPane(kPaneMonitor).IsShown());
    // The run control's writer is Save As when a new file is asked for and Save otherwise.
    m_runControl = std::make_unique<CRunControl>(*this, [this](bool asNewFile) {
        return asNewFile ? SaveProjectAs(*this) : SaveProject(*this);
    });
    // From here on status changes reach this window.
    theZelkStatus.SetNotifyWindow(this);
    SetCoreMainWindow(true);
    ConnectSpeedGraph(*m_speedGraph);
    ApplyCurrentLimit();

    Bind(wxEVT_CLOSE_WINDOW, &CZELK3_Window::OnClose, this);
    Bind(wxEVT_TIMER, &CZELK3_Window::OnExitPoll, this, kExitPollTimer);
    Bind(wxEVT_ICONIZE, &CZELK3_Window::OnIconize, this);
    Bind(wxEVT_SIZE, &CZELK3_Window::OnMoveOrSize, this);
    Bind(wxEVT_MOVE, &CZELK3_Window::OnMoveOrSize, this);
    Bind(wxEVT_UPDATE_UI, &CZELK3_Window::OnUpdateCommand, this);
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CZELK3_Window::OnRibbonClick, this);
    Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CZELK3_Window::OnRibbonDropdown, this);
    // Theme ids are command ids: OnTheme passes the event id straight to SetTheme.
    Bind(wxEVT_MENU, &CZELK3_Window::OnTheme, this, ID_THEME_BLUE, ID_THEME_WHITE);
    Bind(wxEVT_MENU, &CZELK3_Window::OnShowLogWindow, this, ID_SHOW_LOG_WINDOW);
    Bind(wxEVT_MENU, &CZELK3_Window::OnRestoreFromTray, this, ID_RESTORE_FROM_TRAY);
    Bind(wxEVT_MENU, &CZELK3_Window::OnExit, this, ID_APP_EXIT);
    Bind(wxEVT_MENU, &CZELK3_Window::OnExit, this, ID_APP_EXIT_TRAY);
    // Ten recent-project entries, wxID_FILE1 through wxID_FILE1 + 9.
    Bind(wxEVT_MENU, &CZELK3_Window::OnRecentProject, this, wxID_FILE1, wxID_FILE1 + 9);
    Bind(wxEVT_MENU, &CZELK3_Window::OnRunCommandEvent, this, ID_RUN, ID_STOP);
    Bind(wxEVT_MENU, &CZELK3_Window::OnPauseQueue, this, ID_PAUSE_QUEUE);
    Bind(wxEVT_MENU, &CZELK3_Window::OnExportResults, this, ID_EXPORT_RESULTS);
    Bind(wxEVT_MENU, &CZELK3_Window::OnExportResultsFormat, this, ID_EXPORT_CSV, ID_EXPORT_XML);
    BindProjectFileCommands();
    // Pane-close events are sent to the pane manager, so they are bound on it.
    m_panes.Bind(wxEVT_AUI_PANE_CLOSE, &CZELK3_Window::OnPaneClose, this);
    Bind(EVT_TASK_PANEL_LINK, &CZELK3_Window::OnTaskPanelNotify, this);
    BindNewProjectCommands(*this);
    BindPreferencesCommands();
    BindMainCommands();
    BindDeveloperCommands();
}

CZELK3_Window::~CZELK3_Window()
{
    // Nothing may reach this window once it goes; the views leave their
    // sources while those still stand.
    m_listCommands.reset();
    m_resultWindows.reset();
    theZelkStatus.SetNotifyWindow(nullptr);
    SetCoreMainWindow(false);
    DisconnectSpeedGraph(*m_speedGraph);
    m_panes.UnInit();
    // m_tray is null here if FinishClose has already destroyed it.
    if (m_tray)
        m_tray->Destroy();
}

// ---- engine notifications (any thread) ----

void CZELK3_Window::PostReflectStatus()
{
    // The exchange returns the earlier flag, so of several posts made before the refresh runs only
    // the first queues one; DoReflectStatus clears the flag again.
    if (!m_reflectQueued.exchange(true))
        CallAfter(&CZELK3_Window::DoReflectStatus);
}

void CZELK3_Window::PostUpdateTitle()
{
    CallAfter(&CZELK3_Window::UpdateTitle);
}

void CZELK3_Window::PostPopup(std::wstring title, std::wstring text, std::uint32_t durationMs,
                              int kind)
{
    // The texts are moved into the deferred call because it runs after the caller's arguments are
    // gone.
    CallAfter([this, title = std::move(title), text = std::move(text), durationMs, kind] {
        ShowPopupWindow(this, title, text, kind, durationMs);
    });
}

void CZELK3_Window::PostOpenLastFile()
{
    CallAfter(&CZELK3_Window::OnReopenProject);
}

void CZELK3_Window::PostRunCommand(std::uint32_t commandId)
{
    // Posted commands go through OnRunCommand, so they too are ignored during project file work.
    CallAfter([this, commandId] { OnRunCommand(static_cast<int>(commandId)); });
}

void CZELK3_Window::PostNotification(std::uint32_t titleId, std::uint32_t textId,
                                     std::wstring fallbackTitle, std::wstring fallbackText,
                                     std::uint32_t durationMs, int style)
{
    CallAfter([=, this] {
        ShowNotification(titleId, textId, fallbackTitle, fallbackText, durationMs, style);
    });
}

void CZELK3_Window::PostSaveAppSettings()
{
    CallAfter([] { SaveAppSettings(); });
}

void CZELK3_Window::PostOpenWebLogin()
{
    CallAfter([] { wxGetApp().OpenWebAuthorizationWindow(); });
}

void CZELK3_Window::PostOpenResultView(CZelkVirtualLV* source, std::wstring titleText)
{
    CallAfter([source, titleText = std::move(titleText)] {
        wxGetApp().OpenResultWindow(source, titleText);
    });
}

void CZELK3_Window::PostCloseResultViews(CZelkVirtualLV* source)
{
    CallAfter([source] { wxGetApp().CloseResultWindows(source); });
}

void CZELK3_Window::ShowNotification(std::uint32_t titleId, std::uint32_t textId,
                                     const std::wstring& fallbackTitle,
                                     const std::wstring& fallbackText, std::uint32_t durationMs,
                                     int style)
{
    // An id missing from the string table falls back to the text the poster supplied.
    ShowPopupWindow(this, theStringTable.FindString(titleId).value_or(fallbackTitle),
                    theStringTable.FindString(textId).value_or(fallbackText), style, durationMs);
}

void CZELK3_Window::DoReflectStatus()
{
    // An exchange, not a store: it reads what a poster that found a refresh
    // pending wrote, so this refresh sees that poster's changes too.
    m_reflectQueued.exchange(false, std::memory_order_acq_rel);
    UpdateControls();
}

void CZELK3_Window::UpdateControls()
{
    ApplyRunCommandStates(ReadRunControlState(), m_commands);
    // Recursive update-UI events let OnUpdateCommand copy the command states onto every control.
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The pane's window may be of another type, or null when the pane is missing, and the cast
    // then gives null.
    if (auto* panel = dynamic_cast<CMonitorPanel*>(m_panes.GetPane(kPaneProjectProperties).window))
        panel->FillFilterItems();
}

void CZELK3_Window::UpdateTitle()
{
    SetTitle(MakeMainWindowTitle(theZelkStatus.GetProjectStatus(),
                                 theProjectSettings.GetString(L"ProjectFileName"),
                                 LoadStringText(57344)));
}

void CZELK3_Window::BindProjectFileCommands()
{
    // Each project-file command is ignored while file work is under way, so no second save or load
    // starts over one in progress.
    const auto bind = [this](int id, void (*handler)(CZELK3_Window&)) {
        Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) {
            if (!IsProjectFileBusy())
                handler(*this);
        }, id);
    };
    bind(ID_OPEN_PROJECT, &OpenProject);
    // Capture-less lambdas convert to the handler's function-pointer type; the save result is
    // dropped.
    bind(ID_SAVE_PROJECT, [](CZELK3_Window& window) { SaveProject(window); });
    bind(ID_SAVE_PROJECT_AS, [](CZELK3_Window& window) { SaveProjectAs(window); });
    bind(ID_BACKUP_SETTINGS, &BackupSettings);
    bind(ID_RESTORE_SETTINGS, &RestoreSettings);
}

void CZELK3_Window::OnReopenProject()
{
    const std::wstring path = theAppSettings.GetString(L"LastFileName");
    if (path.empty())
        return;
    // Never over a running crawl or another project file's work.
    const COMMAND_STATE* open = m_commands.Find(ID_OPEN_PROJECT);
    if (IsProjectFileBusy() || !open || !open->enabled)
        return;
    CZelk3App& app = wxGetApp();
    // With unsaved changes the user is asked before loading over them; with no changes and the
    // same file already open, whether to reload it. A No keeps the path in the recent list and
    // stops.
    if (theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED) {
        if (AppMessageBox(this, 547, 0, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            app.AddRecentProject(path);
            return;
        }
    } else if (path == theProjectSettings.GetString(L"ProjectFileName")) {
        if (AppMessageBox(this, 359, 0, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            app.AddRecentProject(path);
            return;
        }
    }
    if (LoadProject(*this, path)) {
        app.AddRecentProject(path);
        // After a load both marks are cleared; a failed load below leaves no project open and no
        // unsaved mark.
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_NO_PROJECT,
                                       true);
    } else {
        AppMessageBox(this, 473, 0, MB_OK | MB_ICONHAND);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    }
    UpdateTitle();
}

// ---- construction ----

void CZELK3_Window::RegisterCommands()
{
    RegisterMainWindowCommands(m_commands);
    // Recent projects is enabled only when the history holds at least one file.
    m_commands.SetEnabled(ID_RECENT_PROJECTS, wxGetApp().RecentProjects().GetCount() > 0);
    m_commands.SetLabel(ID_SHOW_LOG_WINDOW,
                        LoadStringText(theAppSettings.GetBool(L"ShowThreadMonitor") ? 575 : 574));
}

// The ribbon above the docking area, which the pane manager lays out.
void CZELK3_Window::BuildRibbon()
{
    // The client panel stacks the ribbon above the dock area, which takes the remaining height.
    auto* client = new wxPanel(this);
    m_ribbon = BuildMainRibbon(client, m_commands, m_buttonBars, m_speedGraph);
    auto* dockArea = new wxPanel(client, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL, "DockArea");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(dockArea, 1, wxEXPAND);
    client->SetSizer(sizer);
    m_panes.SetManagedWindow(dockArea);

    const auto saved = ReadProfileDword(kThemeSection, L"Style");
    // A missing saved style, or one the ribbon rejects, falls back to the first theme.
    if (!saved || !SetTheme(static_cast<int>(*saved)))
        SetTheme(kFirstTheme);
}

void CZELK3_Window::CreateTabs()
{
    m_tabs = new wxAuiNotebook(
        m_panes.GetManagedWindow(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_BUTTON);
    m_tabs->AddPage(CreateStartPage(m_tabs), LoadStringText(560), true);
    // ListCommands uses ResultWindows, so it is made after it; the destructor resets them in the
    // reverse order.
    m_resultWindows = std::make_unique<ResultWindows>(*m_tabs);
    m_listCommands = std::make_unique<ListCommands>(*this, m_commands, *m_resultWindows);
    m_panes.AddPane(m_tabs, wxAuiPaneInfo().Name(kPaneTabs).CenterPane().PaneBorder(false));
}

// ---- commands ----

void CZELK3_Window::SetCommandEnabled(int id, bool enabled)
{
    m_commands.SetEnabled(id, enabled);
}

void CZELK3_Window::SetCommandChecked(int id, bool checked)
{
    m_commands.SetChecked(id, checked);
}

void CZELK3_Window::OnUpdateCommand(wxUpdateUIEvent& event)
{
    // The selection changes without telling anyone: the list commands follow
    // it whenever their buttons are asked.
    if (event.GetId() == ID_DELETE && m_listCommands)
        m_listCommands->RefreshStates();
    // Ids with no command state are skipped on for other handlers; the checked state is optional,
    // so only checkable commands get a check.
    const COMMAND_STATE* state = m_commands.Find(event.GetId());
    if (!state) {
        event.Skip();
        return;
    }
    event.Enable(state->enabled);
    if (state->checked)
        event.Check(*state->checked);
}

void CZELK3_Window::OnRibbonClick(wxRibbonButtonBarEvent& event)
{
    // Ribbon clicks become menu events, so the ribbon and the menus share the same handlers.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void CZELK3_Window::OnRibbonDropdown(wxRibbonButtonBarEvent& event)
{
    // The list commands get the first chance to build the dropdown; if they give none the general
    // builder tries, and when neither does no menu pops up.
    std::unique_ptr<wxMenu> menu(m_listCommands->BuildDropdown(event.GetId()));
    if (!menu)
        menu.reset(BuildDropdownMenu(event.GetId(), m_commands, wxGetApp().RecentProjects(),
                                     m_threadLimits));
    if (menu)
        event.PopupMenu(menu.get());
}

bool CZELK3_Window::SetTheme(int themeId)
{
    // A theme the ribbon rejects leaves m_theme and the check marks unchanged; otherwise the check
    // mark moves to the new theme.
    if (!ApplyRibbonTheme(*m_ribbon, themeId, m_resources))
        return false;
    m_theme = themeId;
    for (int theme = kFirstTheme; theme <= kLastTheme; ++theme)
        m_commands.SetChecked(theme, theme == themeId);
    Layout();
    Refresh();
    return true;
}

void CZELK3_Window::OnTheme(wxCommandEvent& event)
{
    SetTheme(event.GetId());
}

void CZELK3_Window::SetLogWindowCaption()
{
    const std::wstring label =
        LoadStringText(theAppSettings.GetBool(L"ShowThreadMonitor") ? 575 : 574);
    if (!m_commands.SetLabel(ID_SHOW_LOG_WINDOW, label))
        return;
    // Each bar holding the button is realized again, then the whole ribbon, so the new caption's
    // width is laid out.
    for (wxRibbonButtonBar* bar : m_buttonBars) {
        if (bar->GetItemById(ID_SHOW_LOG_WINDOW)) {
            bar->SetButtonText(ID_SHOW_LOG_WINDOW, label);
            bar->Realize();
        }
    }
    m_ribbon->Realize();
}

// The setting, the command's caption and the settings file follow the pane.
void CZELK3_Window::SyncLogWindow(bool shown)
{
    theAppSettings.SetBool(L"ShowThreadMonitor", shown);
    SetLogWindowCaption();
    SaveAppSettings();
}

void CZELK3_Window::OnShowLogWindow(wxCommandEvent&)
{
    wxAuiPaneInfo& pane = m_panes.GetPane(kPaneMonitor);
    if (!pane.IsOk())
        return;
    // The toggle is taken from the setting, which SyncLogWindow keeps equal to the pane's
    // visibility.
    const bool show = !theAppSettings.GetBool(L"ShowThreadMonitor");
    pane.Show(show);
    m_panes.Update();
    if (show)
        pane.window->SetFocus();
    SyncLogWindow(show);
}

void CZELK3_Window::OnPaneClose(wxAuiManagerEvent& event)
{
    // The setting is synced on a later turn of the event loop, after the manager has finished
    // handling the close.
    if (event.GetPane() && event.GetPane()->name == kPaneMonitor)
        CallAfter([this] { SyncLogWindow(false); });
}

void CZELK3_Window::OnTaskPanelNotify(wxCommandEvent& event)
{
    OpenMonitorPanelLink(*this, event.GetInt());
}

void CZELK3_Window::OnRecentProject(wxCommandEvent& event)
{
    wxFileHistory& history = wxGetApp().RecentProjects();
    // wxID_FILE1 + 3 gives index 3, the fourth entry; an index past the history's count does
    // nothing.
    const std::size_t index = static_cast<std::size_t>(event.GetId() - wxID_FILE1);
    if (index < history.GetCount())
        wxGetApp().OpenDocumentFile(history.GetHistoryFile(index).ToStdWstring());
}

void CZELK3_Window::OnRunCommand(int commandId)
{
    // Run commands are ignored during project file work, whether they come from the menus or are
    // posted by scripts.
    if (IsProjectFileBusy())
        return;
    m_runControl->OnRunCommand(commandId);
}

void CZELK3_Window::OnRunCommandEvent(wxCommandEvent& event)
{
    OnRunCommand(event.GetId());
}

void CZELK3_Window::OnPauseQueue(wxCommandEvent&)
{
    m_runControl->OnPauseQueue();
}

void CZELK3_Window::OnExportResults(wxCommandEvent&)
{
    CExportDialog dialog(this);
    // The general export command opens in text format; the format commands below preset their own.
    dialog.SetFormat(kExportTextAnsi);
    dialog.ShowModal();
}

void CZELK3_Window::OnExportResultsFormat(wxCommandEvent& event)
{
    // ID_EXPORT_XML and any other id keep XML.
    int format = kExportXml;
    switch (event.GetId()) {
    case ID_EXPORT_CSV:
        format = kExportCsv;
        break;
    case ID_EXPORT_EXCEL:
        format = kExportWorkbook;
        break;
    case ID_EXPORT_TEXT:
        format = kExportTextAnsi;
        break;
    default:
        break;
    }
    CExportDialog dialog(this);
    dialog.SetFormat(format);
    dialog.ShowModal();
}

void CZELK3_Window::OnExit(wxCommandEvent&)
{
    wxGetApp().OnAppExit();
}

// ---- tray ----

void CZELK3_Window::OnIconize(wxIconizeEvent& event)
{
    // Skip lets the default minimise handling go on; during shutdown the tray is being removed, so
    // it is not shown again.
    event.Skip();
    if (!m_tray || m_closing)
        return;
    // With MinimizeToTray, minimising hides the window and shows the icon; otherwise the icon
    // follows AlwaysShowTrayIcon.
    if (event.IsIconized() && theAppSettings.GetBool(L"MinimizeToTray")) {
        Hide();
        m_tray->Show(true);
    } else {
        m_tray->Show(theAppSettings.GetBool(L"AlwaysShowTrayIcon"));
    }
}

void CZELK3_Window::OnRestoreFromTray(wxCommandEvent&)
{
    const bool always = theAppSettings.GetBool(L"AlwaysShowTrayIcon");
    const bool visible = IsShown();
    // With MinimizeToTray the command toggles visibility: unless the icon is always shown, it
    // appears as the window hides and goes as the window returns, and a returning window is also
    // un-minimised.
    if (m_tray && theAppSettings.GetBool(L"MinimizeToTray")) {
        if (!always)
            m_tray->Show(visible);
        Show(!visible);
        if (!visible && IsIconized())
            Iconize(false);
    } else if (m_tray && theAppSettings.GetBool(L"CloseToTray")) {
        Show(!visible);
    } else {
        // Without a tray, minimising stands in for it.
        if (m_tray && !always)
            m_tray->Show(!IsIconized());
        if (!visible)
            Show();
        Iconize(!IsIconized());
    }
    UpdateTitle();
}

void CZELK3_Window::GoToTray()
{
    // Without a tray the window is only minimised.
    if (!m_tray) {
        Iconize(true);
        return;
    }
    Hide();
    m_tray->Show(true);
    // The balloon shows only while m_balloonPending is set and the setting is on, and it clears
    // the flag, so it appears once.
    if (m_balloonPending && theAppSettings.GetBool(L"ShowBalloonHelp")) {
        ShowTrayBalloon(this, LoadStringText(57344), LoadStringText(545), MB_ICONASTERISK, 10000);
        m_balloonPending = false;
    }
}

// ---- closing ----

void CZELK3_Window::OnClose(wxCloseEvent& event)
{
    // m_mayClose is set only by OnExitPoll once the engine may exit; its queued Close(true) lands
    // here.
    if (m_mayClose) {
        FinishClose();
        return;
    }
    if (!event.CanVeto()) {
        // The session is ending: no questions and no waiting.
        if (!m_closing)
            BeginShutdown();
        if (CZelkMainCore* core = Core())
            core->Exiting();
        FinishClose();
        return;
    }
    // A vetoable close is always intercepted: it goes to the tray or through ExitApplication, and
    // the window is destroyed later by FinishClose.
    event.Veto();
    if (!m_closing)
        CloseToTrayOrExit();
}

void CZELK3_Window::CloseToTrayOrExit()
{
    if (theAppSettings.GetBool(L"CloseToTray"))
        GoToTray();
    else
        ExitApplication();
}

bool CZELK3_Window::ExitApplication()
{
    // An exit asked for during shutdown reports success without asking again.
    if (m_closing)
        return true;
    if (theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED) {
        wxMessageDialog ask(this, "Exit from application", "Exit from application",
                            wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        ask.SetExtendedMessage("WARNING: Current project have changes that you made.\n\n"
                               "Do you want to exit without save?");
        // No is the default, and any answer but Yes cancels the exit.
        if (ask.ShowModal() != wxID_YES)
            return false;
    }
    BeginShutdown();
    // The first poll comes one second later; OnExitPoll restarts it while the engine is still
    // busy.
    m_exitPoll.StartOnce(kExitPollMs);
    return true;
}

// What every way out does first: a new instance may start, the layout is
// kept, the window goes and the engine is told to stop.
void CZELK3_Window::BeginShutdown()
{
    m_closing = true;
    ReleaseInstanceMutex();
    SaveWindowPlacement(*this, m_normalRect);
    SavePaneLayout(m_panes);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    m_runControl->KillAutoSaveTimer();
    if (m_tray)
        m_tray->Show(false);
    Hide();
    SetCoreMainWindow(false);
    DisconnectSpeedGraph(*m_speedGraph);
    if (CZelkMainCore* core = Core())
        core->StopProcess();
}

void CZELK3_Window::OnExitPoll(wxTimerEvent&)
{
    ReleaseInstanceMutex();
    CZelkMainCore* core = Core();
    if (core && !core->CanExit()) {
        // Each poll counts up; the 30th poll that still finds the engine busy, about 30 seconds
        // in, ends the program.
        if (++m_exitPolls < kExitPollLimit) {
            m_exitPoll.StartOnce(kExitPollMs);
            return;
        }
        // The engine did not stop in time: keep the settings and end without
        // waiting for its threads.
        SaveAppSettings();
        ::_exit(0);
    }
    if (core)
        core->Exiting();
    // Close(true) is queued rather than called from inside the timer handler; with m_mayClose set,
    // OnClose goes straight to FinishClose.
    m_mayClose = true;
    CallAfter([this] { Close(true); });
}

void CZELK3_Window::FinishClose()
{
    m_exitPoll.Stop();
    // The theme is written to the profile only here, at the final close.
    WriteProfileDword(kThemeSection, L"Style", static_cast<std::uint32_t>(m_theme));
    theZelkStatus.SetNotifyWindow(nullptr);
    if (m_tray) {
        m_tray->Show(false);
        m_tray->Destroy();
        // Reset to null so the destructor does not destroy the icon again.
        m_tray = nullptr;
    }
    Destroy();
}

// ---- window state ----

void CZELK3_Window::OnMoveOrSize(wxEvent& event)
{
    event.Skip();
    // Only a visible, normal window's rectangle is kept, so maximising or minimising does not
    // overwrite the placement saved at shutdown.
    if (IsShown() && !IsMaximized() && !IsIconized())
        m_normalRect = GetRect();
}
