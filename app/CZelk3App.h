#pragma once
// The application object. OnInit brings the program up on the UI thread in a
// fixed order: the single-instance guard, the program key, the settings, the
// command line, the first-run language choice, the window-layout reset, the
// resources, the language and help, the start-up data files, the crash
// reporter, the recent projects and the main window. OnExit releases what
// start-up acquired; a failed start-up releases it at once.
//
// Besides start and exit it offers the services other windows call: the
// recent-project list, the main window's title and opening a project file
// named by the shell. UI thread only.
#include "app/CZelkHelp.h"
#include "app/CZelkResources.h"

#include <wx/app.h>

#include <memory>
#include <string>

class CZELK3_Window;
class CZelkVirtualLV;
class CZelkCommandLineInfo;
class wxFileHistory;

class CZelk3App : public wxApp
{
public:
    // resourceFolder: the folder holding "ZelkResources.xml"; empty: found
    // beside the program.
    explicit CZelk3App(std::wstring resourceFolder = {});
    ~CZelk3App() override;

    bool OnInit() override;
    int OnExit() override;

    // The process's exit code after a start-up that did not reach the main
    // window: 0 when another instance runs, 1 for any other failure.
    static int StartupFailureCode();
    // True when the language pack at path has the program's major, minor
    // and build numbers.
    static bool IsLanguageDllCompatible(const std::wstring& path);

    // Stores the path as "LastFileName" and asks the main window to open it
    // once the message loop runs.
    void OpenDocumentFile(const std::wstring& path);
    // Puts the path at the top of the recent projects and saves the list.
    void AddRecentProject(const std::wstring& path);
    void UpdateMainWindowTitle();
    // Exit and "E&xit": the main window's exit sequence.
    void OnAppExit();

    // The web-login tab (one at a time) that a run needing a login through
    // the site's form waits on. Nothing without a main window.
    void OpenWebAuthorizationWindow();
    // A new internal browser tab at "BrowseURL", and a new scan-error report
    // form from "ErrorDescription" and "AffectedLinks" (transient settings,
    // read now). Nothing without a main window.
    void OpenBrowserWindow();
    void OpenBugReportWindow();
    // A result window showing source (a result store or the queue of the
    // engine's core) as its view 0; helpTopic is the window's help page.
    // Nothing for a source the core no longer has (a request that was
    // queued before the project changed) or without a main window.
    void OpenResultWindow(CZelkVirtualLV* source, const std::wstring& helpTopic);
    void CloseResultWindows(CZelkVirtualLV* source);

    CZELK3_Window* MainWindow() const { return m_mainWindow; }
    wxFileHistory& RecentProjects() { return *m_recent; }
    const CZelkResources& Resources() const { return m_resources; }
    CZelkHelp& Help() { return m_help; }

private:
    bool InitInstance();
    void ExitInstance();
    void TellOfDamagedKeyFile();
    void RegisterDefaultSettings();
    void RunFirstRun(const CZelkCommandLineInfo& commandLine);
    bool LoadResources();
    void LoadLanguage();
    bool RunStartupUpdate();
    void LoadTableTexts();
    void LoadRecentProjects();
    void SaveRecentProjects();

    std::wstring m_resourceFolder;
    CZelkResources m_resources;
    CZelkResources::Status m_resourceStatus = CZelkResources::Status::Missing;
    CZelkHelp m_help;
    std::unique_ptr<wxFileHistory> m_recent;
    CZELK3_Window* m_mainWindow = nullptr; // owned by wx as the top window
    bool m_exited = false;
};

wxDECLARE_APP(CZelk3App);
