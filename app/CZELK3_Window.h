#pragma once
// The main window: the ribbon, the tabbed area with the start tab, the
// docking panes "Monitor" (bottom) and "Project properties" (left), the
// status bar and the tray icon. The engine reports to it through
// IEngineNotify; those calls come from any thread and only queue the work
// to the UI thread. Everything else runs on the UI thread.
//
// Every close, whatever its source (the window manager, Exit, the tray
// menu), runs the program's close logic: with "CloseToTray" the window goes
// to the tray; otherwise the exit sequence asks about unsaved changes, stops
// the engine and polls once a second until the engine is idle (at most 30 s),
// and only then lets the window close.
#include "app/CCommandStateTable.h"
#include "app/ThreadLimitList.h"
#include "engine/IEngineNotify.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class C2DPushGraph;
class CRunControl;
class CTrayIconEx;
class ListCommands;
class CZelkResources;
class ResultWindows;
class wxAuiNotebook;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;

class CZELK3_Window : public wxFrame, public IEngineNotify
{
public:
    explicit CZELK3_Window(const CZelkResources& resources);
    ~CZELK3_Window() override;

    // IEngineNotify; any thread. Status refreshes are coalesced: many calls
    // while the UI is busy become one refresh.
    void PostReflectStatus() override;
    void PostUpdateTitle() override;
    void PostPopup(std::wstring title, std::wstring text, std::uint32_t durationMs,
                   int kind) override;
    void PostOpenLastFile() override;
    void PostRunCommand(std::uint32_t commandId) override;
    void PostNotification(std::uint32_t titleId, std::uint32_t textId, std::wstring fallbackTitle,
                          std::wstring fallbackText, std::uint32_t durationMs, int style) override;
    void PostSaveAppSettings() override;
    void PostOpenWebLogin() override;
    void PostOpenResultView(CZelkVirtualLV* source, std::wstring titleText) override;
    void PostCloseResultViews(CZelkVirtualLV* source) override;

    // The popup of a notification: the string-table texts of the ids, or the
    // fallbacks where the table has none. UI thread.
    void ShowNotification(std::uint32_t titleId, std::uint32_t textId,
                          const std::wstring& fallbackTitle, const std::wstring& fallbackText,
                          std::uint32_t durationMs, int style);

    // Run (329), Pause (330) or Stop (331) from the ribbon, the tray menu or a
    // script (posted by PostRunCommand); other ids do nothing.
    void OnRunCommand(int commandId);
    // Recomputes the command states from the run state, the project flags and
    // the settings, and shows them. On every status refresh and after the
    // commands that change those settings.
    void UpdateControls();
    CRunControl& RunControl() { return *m_runControl; }

    // Preferences at the general page (Settings, Edit settings), the network
    // page or the scheduler; after OK the tray icon, the speed graph's scale
    // and the command states follow the new settings.
    void OnProgramSettings();
    void OnNetworkPreferences();
    void OnScheduler();
    // The developer tools, modal over the window: the scheme editor and the
    // search-engine editor.
    void OnSchemesEditor();
    void OnSearchEngines();
    // The speed graph scales itself, up to the speed of "ConnectionType".
    void ApplyConnectionType();

    // The exit sequence; false when the user chose to keep the program open.
    bool ExitApplication();
    // Sets the title from the project flags and the project's file name.
    void UpdateTitle();

    const CCommandStateTable& Commands() const { return m_commands; }
    // The thread-limit list of the ribbon and the tray menu.
    ThreadLimitList& ThreadLimits() { return m_threadLimits; }
    // The commands on the active list view.
    ListCommands& ListViewCommands() { return *m_listCommands; }
    // The saved bandwidth preset applied (the window's start).
    void ApplyCurrentLimit();
    void SetCommandEnabled(int id, bool enabled);
    void SetCommandChecked(int id, bool checked);

    wxRibbonBar* Ribbon() const { return m_ribbon; }
    C2DPushGraph* SpeedGraph() const { return m_speedGraph; }
    wxAuiNotebook* Tabs() const { return m_tabs; }
    // The result and queue windows in the tabs.
    ResultWindows& ResultViews() { return *m_resultWindows; }
    wxAuiManager& Panes() { return m_panes; }
    int ActiveTheme() const { return m_theme; }

private:
    void RegisterCommands();
    void BuildRibbon();
    void CreateTabs();
    bool SetTheme(int themeId);
    void SetLogWindowCaption();
    void SyncLogWindow(bool shown);

    void BeginShutdown();
    void OnClose(wxCloseEvent& event);
    void CloseToTrayOrExit();
    void GoToTray();
    void OnExitPoll(wxTimerEvent& event);
    void FinishClose();
    void OnIconize(wxIconizeEvent& event);
    void OnMoveOrSize(wxEvent& event);

    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnRibbonClick(wxRibbonButtonBarEvent& event);
    void OnRibbonDropdown(wxRibbonButtonBarEvent& event);
    void OnTheme(wxCommandEvent& event);
    void OnShowLogWindow(wxCommandEvent& event);
    void OnRestoreFromTray(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnRecentProject(wxCommandEvent& event);
    void OnRunCommandEvent(wxCommandEvent& event);
    void OnPauseQueue(wxCommandEvent& event);
    // The export commands: the export dialog preset to the command's format
    // (Export: tab-delimited text).
    void OnExportResults(wxCommandEvent& event);
    void OnExportResultsFormat(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnTaskPanelNotify(wxCommandEvent& event);
    void BindPreferencesCommands();
    // Help, the bandwidth presets, the thread counts, the web pages and the
    // commands whose work their drop-downs or windows do.
    void BindMainCommands();
    void BindDeveloperCommands();
    void ShowTrayIconBySetting();

    void DoReflectStatus();
    void BindProjectFileCommands();
    void OnReopenProject();

    const CZelkResources& m_resources;
    CCommandStateTable m_commands;
    wxAuiManager m_panes;
    wxRibbonBar* m_ribbon = nullptr;
    std::vector<wxRibbonButtonBar*> m_buttonBars;
    C2DPushGraph* m_speedGraph = nullptr; // in the ribbon
    wxAuiNotebook* m_tabs = nullptr;
    std::unique_ptr<ResultWindows> m_resultWindows;
    std::unique_ptr<ListCommands> m_listCommands; // goes before m_resultWindows
    ThreadLimitList m_threadLimits;
    CTrayIconEx* m_tray = nullptr; // null where the desktop has no tray
    std::unique_ptr<CRunControl> m_runControl;
    wxTimer m_exitPoll;
    int m_exitPolls = 0;
    int m_theme = 610;
    bool m_balloonPending = true;
    bool m_closing = false;  // the exit sequence has begun
    bool m_mayClose = false; // the exit sequence has finished: let the close through
    wxRect m_normalRect;     // the last rectangle while neither maximised nor minimised
    std::atomic<bool> m_reflectQueued{false};
};
