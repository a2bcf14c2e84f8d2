/*
 * Runs the program's application object inside a test. The constructor points HOME and the XDG
 * folders at a temporary home and swaps in a current-user key tree read from there. Start builds
 * argv and the global engine objects, then creates the wx app and runs OnInit; Run or Pump then
 * drive its events. The destructor calls Finish for the wx teardown, drops the engine objects,
 * restores the earlier key tree and resets the process-wide settings and text tables.
 * DialogRecorder answers each modal dialog with a stored reply and keeps what it showed.
 */
#include "tests/app/AppRunner.h"

#include "app/CZelkUpdateSettings.h"

#include "foundation/CStringTable.h"
#include "engine/DownloadErrors.h"
#include "filters/BLOCK_REASON.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/TestPath.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

int DialogRecorder::Enter(wxDialog* dialog)
{
    // The start-up update runs as it would: it ends itself.
    if (dynamic_cast<CZelkUpdateSettings*>(dialog))
        return wxID_NONE;
    Dialog seen;
    seen.title = dialog->GetTitle().ToStdWstring();
    // Only message boxes also yield text, style and button labels; any other dialog is kept with
    // its title alone.
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        seen.message = box->GetMessage().ToStdWstring();
        seen.style = box->GetMessageDialogStyle();
        // Labels are collected in the order OK, Yes, No, Cancel, so a wxYES_NO | wxCANCEL box
        // records three labels.
        if (seen.style & wxOK)
            seen.buttons.push_back(box->GetOKLabel().ToStdWstring());
        if (seen.style & wxYES_NO) {
            seen.buttons.push_back(box->GetYesLabel().ToStdWstring());
            seen.buttons.push_back(box->GetNoLabel().ToStdWstring());
        }
        if (seen.style & wxCANCEL)
            seen.buttons.push_back(box->GetCancelLabel().ToStdWstring());
    }
    dialogs.push_back(std::move(seen));
    // Every recorded dialog ends with the same stored answer, as if that button were pressed;
    // changing answer affects later dialogs only.
    return answer;
}

// Delegates with m_ownHome, which is declared before m_home and so is built before the other
// constructor's initialisers use it.
AppRunner::AppRunner() : AppRunner(m_ownHome) {}

AppRunner::AppRunner(const TempDir& home)
    : m_home(home), m_homeEnv("HOME", home.PathUtf8("home")),
      m_dataEnv("XDG_DATA_HOME", home.PathUtf8("home/.local/share")),
      m_configEnv("XDG_CONFIG_HOME", home.PathUtf8("home/.config")),
      m_registry(RegistryHive::CurrentUserFilePath())
{
    // m_registry is declared after the three ScopedEnv members, so CurrentUserFilePath ran with
    // HOME already pointing at the temporary home; the previous tree is kept for the destructor.
    m_previousRegistry = RegistryHive::ReplaceCurrentUser(&m_registry);
}

AppRunner::~AppRunner()
{
    // wx is torn down before the engine objects are reset, the reverse of the order Start made
    // them in.
    Finish();
    m_globals.reset();
    RegistryHive::ReplaceCurrentUser(m_previousRegistry);
    // The stores are globals of the process; the next test starts afresh.
    theAppSettings.Clear();
    theProjectSettings.Clear();
    // Built-in strings are reloaded first because the download-error and block-reason texts are
    // then taken from the string table.
    LoadBuiltinStrings();
    const auto english = [](std::uint32_t id) { return theStringTable.FindString(id); };
    LoadDownloadErrorTexts(english);
    LoadBlockReasonTexts(english);
}

bool AppRunner::Start(const std::vector<std::string>& arguments, const std::wstring& resourceFolder)
{
    // argv[0] is the program name and the caller's arguments follow it.
    m_arguments = {"Zelk3"};
    m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
    // The pointers point into m_arguments' strings, which is not resized afterwards, and the list
    // ends with a null entry as argv does.
    for (std::string& argument : m_arguments)
        m_argv.push_back(argument.data());
    m_argv.push_back(nullptr);
    m_globals.emplace();
    // An empty resourceFolder selects the source tree's resources.
    m_app = new CZelk3App(resourceFolder.empty() ? SourceResources() : resourceFolder);
    wxApp::SetInstance(m_app);
    int argc = static_cast<int>(m_arguments.size());
    // A failure leaves m_started false, so Finish then does nothing.
    m_started = wxEntryStart(argc, m_argv.data());
    if (!m_started)
        return false;
    // Whether OnInit succeeded decides whether Finish calls OnExit.
    m_initialised = m_app->CallOnInit();
    return m_initialised;
}

int AppRunner::Run()
{
    m_ran = true;
    return m_app->OnRun();
}

void AppRunner::Pump()
{
    wxYield();
    // Events queued while handling others are handled in the same call, until the queue is empty.
    while (wxTheApp->HasPendingEvents())
        wxTheApp->ProcessPendingEvents();
}

bool AppRunner::PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // done is tested before the first pump, so a condition already true returns at once; the 10 ms
    // sleep keeps the loop from spinning.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        wxMilliSleep(10);
    }
    return true;
}

std::wstring AppRunner::DataFile(const std::wstring& name) const
{
    return m_home.Path(L"home/.local/share/Zelk3/" + name);
}

void AppRunner::Finish()
{
    if (!m_started)
        return;
    // OnExit follows the loop, as in wxEntry; a failed OnInit already
    // released what start-up took.
    if (m_initialised)
        m_app->OnExit();
    wxEntryCleanup();
    // Finish runs at most once per start.
    m_started = false;
}

std::wstring SourceResources()
{
    // The ZELK_SOURCE_DIR path from TestPath is widened from UTF-8 and ends with a slash.
    return FromUtf8(TestPath(ZELK_SOURCE_DIR)) + L"/resources/";
}
