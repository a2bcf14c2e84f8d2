/*
 * The application object: OnInit runs InitInstance's fixed startup order. That order is the
 * single-instance mutex, removal of stale save temporaries, settings and filter defaults, the
 * command line, resource loading, the first-run dialog, a one-time layout reset, the language
 * pack, the table texts, the startup update, the crash reporter and the recent projects. Only
 * after all of these succeed is the main window created and shown. Any failing step makes OnInit
 * call ExitInstance and return false; m_exited keeps OnExit's second call from repeating that
 * cleanup. The remaining methods forward requests to the main window and do nothing while no
 * window exists.
 */
#include "app/CZelk3App.h"
#include "app/browser/BR_Frame.h"
#include "app/browser/WA_Frame.h"
#include "app/browser/ZBR_Frame.h"

#include "app/AppMessageBox.h"
#include "app/CFirstRun.h"
#include "foundation/CStringTable.h"
#include "app/CZELK3_Window.h"
#include "app/CZelkCommandLineInfo.h"
#include "app/CommandIds.h"
#include "app/CrashHandler.h"
#include "filters/LinkFilters.h"
#include "foundation/FormatStringText.h"
#include "app/InstanceMutex.h"
#include "app/LanguagePacks.h"
#include "app/ProgramKey.h"
#include "app/ProjectSettingsDefaults.h"
#include "app/ScanOnlyTypesFixes.h"
#include "app/CZelkUpdateSettings.h"
#include "app/views/ResultWindows.h"
#include "engine/AppSettingsDefaults.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/DownloadErrors.h"
#include "engine/EngineGlobals.h"
#include "filters/CNewProtocolManager.h"
#include "filters/BLOCK_REASON.h"
#include "filters/CountryDataLookups.h"
#include "foundation/CFileVersionInfo.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "foundation/RegistryHive.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"
#include "processing/CZelkResultsBase.h"

#include <wx/filehistory.h>

#include <filesystem>
#include <system_error>

CZelk3App& wxGetApp()
{
    // The cast relies on the running wxApp instance being a CZelk3App.
    return *static_cast<CZelk3App*>(wxApp::GetInstance());
}

namespace {

// Window layouts of builds before this one are dropped once.
constexpr std::uint32_t kLayoutBuild = 7234;
constexpr std::size_t kRecentProjects = 10;

// Reset to 1 by each OnInit; set to 0 only when another instance holds the mutex, so callers of
// StartupFailureCode can tell that case apart.
int g_startupFailureCode = 1;

bool FileExists(const std::wstring& path)
{
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// The pack's help book: the pack's path with the book's extension.
std::wstring PackHelpBook(const std::wstring& packPath)
{
    std::filesystem::path book(packPath);
    // replace_extension swaps the pack's own extension, trying .htb before .hhp. The first
    // existing file wins; with neither, the empty result makes LoadLanguage use the default help
    // book.
    for (const char* extension : {".htb", ".hhp"}) {
        book.replace_extension(extension);
        if (FileExists(book.wstring()))
            return book.wstring();
    }
    return {};
}

// A save killed before its rename leaves its temporary file; none of the
// program's own files is being written yet.
void RemoveStaleSaveFiles()
{
    // Runs before RegisterDefaultSettings loads anything, so no temporary found here can belong to
    // a save in progress.
    RemoveStaleTemporaries(RegistryHive::CurrentUserFilePath());
    const std::wstring data = UserDataFolder();
    // Without a user data folder only the registry hive's file is checked.
    if (data.empty())
        return;
    for (const wchar_t* name : {kAppSettingsFileName, kLastProjectFileName})
        RemoveStaleTemporaries(data + name);
}

// Compared by address only: a source the core has let go may be gone.
bool IsSourceOfCore(const CZelkMainCore& core, const CZelkVirtualLV* source)
{
    if (!source)
        return false;
    // Only addresses are compared; source is never dereferenced, so a pointer to a freed view is
    // rejected rather than used.
    if (source == static_cast<const CZelkVirtualLV*>(&core.GetQueue()))
        return true;
    for (const CZelkResultsBase* store : core.GetResultsList()) {
        if (source == static_cast<const CZelkVirtualLV*>(store))
            return true;
    }
    return false;
}

} // namespace

CZelk3App::CZelk3App(std::wstring resourceFolder) : m_resourceFolder(std::move(resourceFolder))
{
    SetAppName("Zelk3");
    SetAppDisplayName("Zelk 3");
}

CZelk3App::~CZelk3App() = default;

int CZelk3App::StartupFailureCode()
{
    return g_startupFailureCode;
}

bool CZelk3App::OnInit()
{
    // wxApp::OnInit would parse the command line itself and refuse "-Silence".
    g_startupFailureCode = 1;
    // On failure ExitInstance releases whatever was acquired; returning false makes wxWidgets end
    // the program.
    if (InitInstance())
        return true;
    ExitInstance();
    return false;
}

int CZelk3App::OnExit()
{
    ExitInstance();
    return wxApp::OnExit();
}

bool CZelk3App::InitInstance()
{
    m_exited = false;
    // A second instance gets message 239 and failure code 0.
    if (!CreateInstanceMutex()) {
        AppMessageBox(nullptr, 239, 0, MB_OK | MB_ICONHAND);
        g_startupFailureCode = 0;
        return false;
    }
    RemoveStaleSaveFiles();
    TellOfDamagedKeyFile();
    MigrateOldRegistryKey();
    RegisterDefaultSettings();
    RegisterLinkFilters();

    CZelkCommandLineInfo commandLine;
    // argv[0] is the program itself; each later argument is parsed in order.
    for (int i = 1; i < argc; ++i)
        commandLine.ParseParam(argv[i].ToStdWstring());
    // The status is kept because RunFirstRun and LoadResources read it; a failed load is only
    // reported after the first-run dialog.
    m_resourceStatus = m_resources.Load(m_resourceFolder);
    RunFirstRun(commandLine);

    std::uint32_t layoutBuild = 0;
    // A missing value or any other build number deletes the saved window settings and stores
    // kLayoutBuild. For example, a stored 7100 triggers the reset, after which 7234 is written, so
    // the next start skips it.
    if (!ReadProgramDword(L"ResetSettings", layoutBuild) || layoutBuild != kLayoutBuild) {
        DeleteWindowSettings();
        WriteProgramDword(L"ResetSettings", kLayoutBuild);
    }
    if (!LoadResources())
        return false;
    LoadLanguage();
    LoadTableTexts();
    SetKnownSchemeQuery(&CNewProtocolManager::IsKnownScheme);
    InstallCountryDataLookups();
    if (!RunStartupUpdate())
        return false;
    SetupCrashReporter();
    LoadRecentProjects();

    m_mainWindow = new CZELK3_Window(m_resources);
    SetTopWindow(m_mainWindow);
    // OpenDocumentFile posts the open only when m_mainWindow is set, which is why the window is
    // created first.
    if (!commandLine.m_strFileName.empty())
        OpenDocumentFile(commandLine.m_strFileName);
    m_mainWindow->Show();
    UpdateMainWindowTitle();
    return true;
}

void CZelk3App::ExitInstance()
{
    // OnInit's failure path and OnExit can both call this; only the first call does the work.
    if (m_exited)
        return;
    m_exited = true;
    m_help.Release();
    RemoveCrashReporter();
    ReleaseInstanceMutex();
    LoadBuiltinStrings();
    // Only the pointer is cleared; the frame itself is not deleted here.
    m_mainWindow = nullptr;
}

// Once: the start that found the key file damaged moved it aside.
void CZelk3App::TellOfDamagedKeyFile()
{
    // An empty path means nothing was set aside, and no message is shown.
    const std::wstring& aside = RegistryHive::CurrentUser().SetAsidePath();
    if (!aside.empty())
        AppMessageBoxText(nullptr,
                          L"The file of the program's own settings was damaged. What could be "
                          L"read of it is kept; the damaged file was saved as:\n" +
                              aside,
                          MB_OK | MB_ICONEXCLAMATION);
}

void CZelk3App::RegisterDefaultSettings()
{
    RegisterAppDefaults();
    // Defaults are registered first, then stored values loaded over them, then the fixes applied
    // to what was loaded.
    LoadAppSettings();
    ApplyScanOnlyTypesFixes();
    RegisterProjectDefaults();
}

void CZelk3App::RunFirstRun(const CZelkCommandLineInfo& commandLine)
{
    std::uint32_t firstRun = 0;
    // The dialog is skipped with -Silence or when FirstRun reads as nonzero; a missing value shows
    // it.
    if (commandLine.m_bSilence || (ReadProgramDword(L"FirstRun", firstRun) && firstRun != 0))
        return;
    // When resources did not load, the dialog gets an empty pack folder.
    const std::wstring packFolder =
        m_resourceStatus == CZelkResources::Status::Loaded ? m_resources.LanguageFolder() : L"";
    CFirstRun dialog(nullptr, packFolder);
    dialog.ShowModal();
    theAppSettings.SetString(L"Language", dialog.SelectedPath());
    // Written whatever the dialog returned, so the dialog appears only once.
    WriteProgramDword(L"FirstRun", 1);
}

bool CZelk3App::LoadResources()
{
    const wchar_t* failure = nullptr;
    if (m_resourceStatus == CZelkResources::Status::Missing)
        failure = L"Required file not found:\n%s\nPlease re-install application";
    else if (m_resourceStatus == CZelkResources::Status::Corrupt)
        failure = L"Resource dll corrupt\n%s\nPlease re-install application";
    // Loaded, and any status other than Missing or Corrupt, lets startup continue.
    if (!failure)
        return true;
    AppMessageBoxText(nullptr, FormatStringText(failure, {CZelkResources::kFileName}),
                      MB_OK | MB_ICONHAND);
    return false;
}

void CZelk3App::LoadLanguage()
{
    std::wstring helpBook;
    const std::wstring language = theAppSettings.GetString(L"Language");
    CStringTable pack;
    // An empty Language keeps the built-in strings; otherwise the pack must both read and pass the
    // version check.
    if (!language.empty() && ReadLanguagePack(m_resources.LanguageFolder(), language, pack)) {
        if (IsLanguageDllCompatible(language)) {
            theStringTable.Overlay(pack);
            helpBook = PackHelpBook(language);
        } else {
            AppMessageBoxText(
                nullptr,
                L"Incompatible localization file. Zelk will be switched to english language now.",
                MB_OK | MB_ICONEXCLAMATION);
            // Cleared and saved at once, so the next start does not load the incompatible pack
            // again.
            theAppSettings.SetString(L"Language", L"");
            SaveAppSettings();
        }
    }
    m_help.Initialize(helpBook.empty() ? m_resources.DefaultHelpBook() : helpBook);
}

// The data files, fresh from the update servers, the cache or the built-in
// copies; without them the program cannot run.
bool CZelk3App::RunStartupUpdate()
{
    CZelkUpdateSettings update(nullptr);
    // Any result other than OK, including a cancel or close, ends startup.
    return update.ShowModal() == wxID_OK;
}

bool CZelk3App::IsLanguageDllCompatible(const std::wstring& path)
{
    CFileVersionInfo program;
    CFileVersionInfo pack;
    if (path.empty() || !program.CreateForProgram() || !pack.Create(path))
        return false;
    // Major, minor and build must all match; the fourth part is not compared. For example,
    // 3.1.7234.5 against 3.1.7234.9 is compatible, while 3.1.7233 is not.
    return pack.GetFileVersionMajor() == program.GetFileVersionMajor() &&
           pack.GetFileVersionMinor() == program.GetFileVersionMinor() &&
           pack.GetFileVersionBuild() == program.GetFileVersionBuild();
}

// Tables that keep texts in memory take them from the active language.
void CZelk3App::LoadTableTexts()
{
    // Each table looks its ids up in theStringTable, which LoadLanguage has already overlaid with
    // the pack.
    const auto load = [](std::uint32_t id) { return theStringTable.FindString(id); };
    LoadDownloadErrorTexts(load);
    LoadBlockReasonTexts(load);
    // The queue's views take their column names in the chosen language.
    if (CZelkQueueBase* queue = EngineGlobals::GetQueue())
        queue->BuildColumnSets();
}

void CZelk3App::LoadRecentProjects()
{
    m_recent = std::make_unique<wxFileHistory>(kRecentProjects, wxID_FILE1);
    // Read in reverse: each file added goes to the top.
    for (std::size_t i = kRecentProjects; i > 0; --i) {
        const auto path = ReadProfileString(kRecentSection, L"File" + std::to_wstring(i));
        if (path && !path->empty())
            m_recent->AddFileToHistory(*path);
    }
}

void CZelk3App::SaveRecentProjects()
{
    for (std::size_t i = 0; i < kRecentProjects; ++i) {
        // Slots beyond the current count are written empty, which clears entries left over from a
        // longer list.
        const std::wstring path =
            i < m_recent->GetCount() ? m_recent->GetHistoryFile(i).ToStdWstring() : L"";
        WriteProfileString(kRecentSection, L"File" + std::to_wstring(i + 1), path);
    }
}

void CZelk3App::OpenDocumentFile(const std::wstring& path)
{
    // The path is only stored; the window opens it after PostOpenLastFile.
    theAppSettings.SetString(L"LastFileName", path);
    if (m_mainWindow)
        m_mainWindow->PostOpenLastFile();
}

void CZelk3App::AddRecentProject(const std::wstring& path)
{
    if (!m_recent)
        return;
    // wxFileHistory moves an existing entry to the top and drops the oldest past kRecentProjects.
    m_recent->AddFileToHistory(path);
    SaveRecentProjects();
    if (m_mainWindow)
        m_mainWindow->SetCommandEnabled(ID_RECENT_PROJECTS, true);
}

void CZelk3App::UpdateMainWindowTitle()
{
    if (m_mainWindow)
        m_mainWindow->UpdateTitle();
}

void CZelk3App::OnAppExit()
{
    // The result, false when the user keeps the program open, is ignored here.
    if (m_mainWindow)
        m_mainWindow->ExitApplication();
}

void CZelk3App::OpenWebAuthorizationWindow()
{
    if (m_mainWindow)
        WA_Frame::Open(*m_mainWindow->Tabs());
}

void CZelk3App::OpenBrowserWindow()
{
    if (m_mainWindow)
        ZBR_Frame::Open(*m_mainWindow->Tabs());
}

void CZelk3App::OpenBugReportWindow()
{
    if (m_mainWindow)
        BR_Frame::Open(*m_mainWindow->Tabs());
}

void CZelk3App::OpenResultWindow(CZelkVirtualLV* source, const std::wstring& helpTopic)
{
    const CZelkMainCore* core = CZelkMainCore::GetInstance();
    // The source must still be the core's queue or one of its result stores before a window is
    // opened for it.
    if (!m_mainWindow || !core || !IsSourceOfCore(*core, source))
        return;
    m_mainWindow->ResultViews().OpenResultWindow(source, helpTopic);
}

void CZelk3App::CloseResultWindows(CZelkVirtualLV* source)
{
    if (m_mainWindow)
        m_mainWindow->ResultViews().CloseResultViews(source);
}
