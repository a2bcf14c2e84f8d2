/*
 * Drives the whole program through AppRunner and checks what start-up and closing leave behind:
 * the main window's layout, the engine's parsers and filters, the settings file, the lock file,
 * the registry keys, language packs and help books. Each test, and each case of the table-driven
 * tests, builds its own AppRunner before it writes the files or keys that the case needs, then
 * calls Start with command-line arguments and, optionally, a resources folder. Start returns false
 * when start-up is refused, and the messages the program would have shown are kept in
 * runner.Dialogs(). Tests that start successfully close the main window and call Run, so the
 * program has ended before the runner goes.
 */
#include "app/CZelk3App.h"
#include "foundation/CStringTable.h"
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/InstanceMutex.h"
#include "app/ProgramKey.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "filters/CMakeFullPathFilter.h"
#include "filters/BLOCK_REASON.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/CZelkResultsBase.h"
#include "tests/app/AppRunner.h"
#include "tests/app/DisplayCloseRequest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OpenTestProject.h"
#include "tests/support/TestPath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

// The lock file that a running instance keeps in its data folder. The tests expect it while the
// window is shown and expect it gone after a close or a failed start.
const std::wstring kLockFile = L"ZELK.{1732B176-9489-4241-8CF0-DE6069525C4A}";

// std::filesystem::exists returns false for a missing path, so this is false both before the lock
// is made and after it is removed.
bool Exists(const std::wstring& path)
{
    return fs::exists(fs::path(path));
}

// Reads a file from the app fixtures folder as raw bytes. A failed read marks the calling test as
// failed through EXPECT_TRUE, but the function still returns whatever ReadFileBytes left in bytes.
std::string Fixture(const std::string& name)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/app/") + name), bytes));
    return bytes;
}

// DataFile(L"") gives the data folder itself, which may not exist before the first start, so it is
// created before the atomic write. An ASSERT_TRUE inside this void helper returns only from the
// helper, not from the test.
void PutDataFile(AppRunner& runner, const std::wstring& name, const std::string& bytes)
{
    fs::create_directories(fs::path(runner.DataFile(L"")));
    ASSERT_TRUE(WriteFileAtomically(runner.DataFile(name), bytes));
}

// Collects the ribbon's page labels in page order, so that ElementsAre can check the whole ribbon
// in one comparison.
std::vector<std::wstring> PageLabels(wxRibbonBar& ribbon)
{
    std::vector<std::wstring> labels;
    for (std::size_t i = 0; i < ribbon.GetPageCount(); ++i)
        labels.push_back(ribbon.GetPage(i)->GetLabel().ToStdWstring());
    return labels;
}

} // namespace

TEST(CZelk3App, ShowsTheMainWindowAndEndsCleanlyOnTheWindowManagersClose)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window* frame = runner.App().MainWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Zelk 3");
    EXPECT_THAT(PageLabels(*frame->Ribbon()), ElementsAre(L"File", L"Project", L"Edit", L"Help"));
    ASSERT_EQ(frame->Tabs()->GetPageCount(), 1u);
    EXPECT_EQ(frame->Tabs()->GetPageText(0), "Welcome to Zelk 3");
    const wxAuiPaneInfo& monitor = frame->Panes().GetPane("Monitor");
    const wxAuiPaneInfo& properties = frame->Panes().GetPane("ProjectProperties");
    EXPECT_TRUE(monitor.IsShown());
    EXPECT_EQ(monitor.caption, "Monitor");
    EXPECT_EQ(monitor.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_TRUE(properties.IsShown());
    EXPECT_EQ(properties.caption, "Project properties");
    EXPECT_EQ(properties.dock_direction, wxAUI_DOCK_LEFT);
    // The lock must exist while the shown window runs, so that a second start can detect this
    // instance.
    EXPECT_TRUE(Exists(runner.DataFile(kLockFile)));
    // The engine has its parsers from the built-in schemes.
    CZelkRegExpParser* emails = nullptr;
    // Lookup fills emails only when it finds the alias. Only its result is checked, and the
    // pointer is not used afterwards.
    EXPECT_TRUE(theZelkManager.Lookup(L"EmailAddresses", emails));
    EXPECT_FALSE(CZelkMainCore::GetInstance()->GetSchemesXml().empty());

    // The window manager's close: the program's own close logic runs first,
    // so the window stays until the engine is idle.
    EXPECT_FALSE(frame->Close());
    // wxWindow::Close returned false, so the close event was vetoed, yet the window is already
    // hidden and the lock is already gone.
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(Exists(runner.DataFile(kLockFile))) << "a new instance may start at once";
    // Run returns the program's exit code, which is 0 for this normal end.
    EXPECT_EQ(runner.Run(), 0);
    ASSERT_TRUE(CZelkMainCore::GetInstance());
    // The core singleton outlives the run, but its download manager is gone once the engine has
    // stopped.
    EXPECT_FALSE(CZelkMainCore::GetInstance()->GetDownloadManager()) << "the engine has ended";

    // Nothing was written before start, so the settings saved on close hold the defaults: 10
    // threads, and the thread monitor shown.
    CZelkSettings saved;
    ASSERT_TRUE(saved.LoadFromFile(runner.DataFile(L"Zelk3_Settings.xml")));
    EXPECT_EQ(saved.GetNumber(L"MaxThreads"), 10);
    EXPECT_TRUE(saved.GetBool(L"ShowThreadMonitor"));
}

// A close request from the display, as a window manager (or a tool acting as
// one) sends it, takes the program's own close path: the lock goes, and the
// window's placement and theme are kept for the next start.
TEST(CZelk3App, ACloseRequestFromTheDisplayTakesTheClosePath)
{
    AppRunner runner;
    // The window placement and the ribbon theme are stored under two subkeys of the profile key.
    // Neither value exists right after the first start.
    const std::wstring placement = std::wstring(kProfileKey) + L"\\Settings";
    const std::wstring theme = std::wstring(kProfileKey) + L"\\Ribbon Style State";
    ASSERT_TRUE(runner.Start({"-Silence"}));
    ASSERT_FALSE(runner.Registry().ReadValue(placement, L"Window Position"));
    ASSERT_FALSE(runner.Registry().ReadValue(theme, L"Style"));
    // Keeps pumping events until SendDisplayCloseRequest reports a positive result for a window
    // titled "Zelk 3", that is, once the frame can receive the request.
    ASSERT_TRUE(runner.PumpUntil([] { return SendDisplayCloseRequest("Zelk 3") > 0; }));
    // Run ends with 0 although the test never called Close: the display's request alone ended the
    // program.
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_FALSE(Exists(runner.DataFile(kLockFile)));
    EXPECT_TRUE(runner.Registry().ReadValue(placement, L"Window Position"));
    EXPECT_TRUE(runner.Registry().ReadValue(theme, L"Style"));
}

TEST(CZelk3App, ASecondInstanceIsRefusedBeforeTouchingTheSettings)
{
    AppRunner runner;
    // Another instance of this user: a process that holds the lock.
    int ready[2];
    int hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // The child process stands in for the other instance, so it holds the instance mutex from a
    // separate process.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        // The child reports '1' only if it obtained the mutex itself. Otherwise the parent's
        // refusal would prove nothing.
        const char held = CreateInstanceMutex() ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        // This read blocks until the parent closes hold[1] and then returns 0. After that the
        // child releases the mutex and leaves with _exit, which skips the test framework's exit
        // handlers.
        char end;
        (void)!::read(hold[0], &end, 1);
        ReleaseInstanceMutex();
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char held = 0;
    // The parent blocks until the child has answered, so Start below runs only while the lock is
    // really held elsewhere.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');

    // The refused start returns false with failure code 0. The resources case in
    // StartupEndsWithoutItsResources returns code 1 instead.
    EXPECT_FALSE(runner.Start({"-Silence"}));
    EXPECT_EQ(CZelk3App::StartupFailureCode(), 0);
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
    EXPECT_EQ(runner.Dialogs().dialogs[0].message, LoadStringText(239));
    // No settings file exists after the refusal, so the check happens before any settings are
    // loaded or saved.
    EXPECT_FALSE(Exists(runner.DataFile(L"Zelk3_Settings.xml")));

    ::close(hold[1]);
    ::close(ready[0]);
    // Closing hold[1] above lets the child finish. waitpid then reaps it, so it does not outlive
    // the test.
    int status = 0;
    ::waitpid(other, &status, 0);
}

TEST(CZelk3App, ADamagedSettingsFileGivesDefaultsAndIsLeftAsItWas)
{
    AppRunner runner;
    // The damaged bytes are kept so the file can be compared byte for byte after the program ends.
    const std::string damaged = Fixture("Zelk3_Settings_damaged.xml");
    PutDataFile(runner, L"Zelk3_Settings.xml", damaged);
    ASSERT_TRUE(runner.Start({"-Silence"}));
    // The damaged file is ignored and the default of 10 threads applies.
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 10);
    runner.App().MainWindow()->Close();
    EXPECT_EQ(runner.Run(), 0);

    std::string after;
    ASSERT_TRUE(ReadFileBytes(runner.DataFile(L"Zelk3_Settings.xml"), after));
    // The closing save did not overwrite the damaged file.
    EXPECT_EQ(after, damaged);
}

TEST(CZelk3App, TheFirstStartAsksForTheLanguageUnlessSilenced)
{
    AppRunner runner;
    // Without -Silence the first start shows the welcome dialog before the main window.
    ASSERT_TRUE(runner.Start({}));
    ASSERT_FALSE(runner.Dialogs().dialogs.empty());
    EXPECT_EQ(runner.Dialogs().dialogs[0].title, L"Welcome to Zelk 3");
    std::uint32_t firstRun = 0;
    // After the question, FirstRun is stored as 1 in the program's key.
    EXPECT_TRUE(ReadProgramDword(L"FirstRun", firstRun));
    EXPECT_EQ(firstRun, 1u);
    EXPECT_EQ(theAppSettings.GetString(L"Language"), L"") << "English chosen";
    runner.App().MainWindow()->Close();
    runner.Run();
}

// An earlier installation's key comes over before the first-run question, so
// its user is not asked again; the old key goes.
TEST(CZelk3App, TheKeyOfAnEarlierInstallationIsTakenOver)
{
    AppRunner runner;
    // The old installation's key, filled with a FirstRun flag and one other value before start.
    const std::wstring oldKey = L"Software\\Ostrel\\Zelk 3";
    ASSERT_TRUE(runner.Registry().WriteValue(oldKey, L"FirstRun", RegistryValue::Dword(1)));
    ASSERT_TRUE(runner.Registry().WriteValue(oldKey, L"NewsUrl", RegistryValue::Text(L"n")));
    ASSERT_TRUE(runner.Start({}));
    // No dialog was shown, because the taken-over FirstRun of 1 counts as already asked.
    EXPECT_TRUE(runner.Dialogs().dialogs.empty());
    EXPECT_FALSE(runner.Registry().KeyExists(oldKey));
    // The value now sits under kProgramKey with its text unchanged, and the old key is deleted.
    const auto moved = runner.Registry().ReadValue(kProgramKey, L"NewsUrl");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->text, L"n");
    runner.App().MainWindow()->Close();
    runner.Run();
}

// Saved window layouts of earlier builds are dropped once; the recent-project
// list stays.
TEST(CZelk3App, LayoutsOfEarlierBuildsAreDroppedOnce)
{
    // Each case stores theme 612 and an optional ResetSettings value before start. With no value,
    // or with 7233, the layout is dropped and the theme falls back to 610. With 7234 it is kept
    // and 612 stays. In every case ResetSettings reads 7234 afterwards, so the drop happens only
    // once.
    const struct
    {
        std::optional<std::uint32_t> resetSettings;
        int theme; // the theme in use after start-up
    } cases[] = {{std::nullopt, 610}, {7233, 610}, {7234, 612}};
    for (const auto& c : cases) {
        AppRunner runner;
        ASSERT_TRUE(
            runner.Registry().WriteValue(std::wstring(kProfileKey) + L"\\Ribbon Style State",
                                         L"Style", RegistryValue::Dword(612)));
        if (c.resetSettings) {
            ASSERT_TRUE(runner.Registry().WriteValue(kProgramKey, L"ResetSettings",
                                                     RegistryValue::Dword(*c.resetSettings)));
        }
        // The recent-project list lives beside the layout under the profile key but must survive
        // the drop.
        const std::wstring recentKey = std::wstring(kProfileKey) + L"\\" + kRecentSection;
        ASSERT_TRUE(runner.Registry().WriteValue(recentKey, L"File1",
                                                 RegistryValue::Text(L"/home/u/customers.zelkz")));
        ASSERT_TRUE(runner.Start({"-Silence"}));
        EXPECT_EQ(runner.App().MainWindow()->ActiveTheme(), c.theme);
        // The recent projects are no layout: they stay.
        EXPECT_EQ(runner.Registry().ReadValue(recentKey, L"File1"),
                  RegistryValue::Text(L"/home/u/customers.zelkz"));
        std::uint32_t reset = 0;
        EXPECT_TRUE(ReadProgramDword(L"ResetSettings", reset));
        EXPECT_EQ(reset, 7234u);
        runner.App().MainWindow()->Close();
        runner.Run();
    }
}

TEST(CZelk3App, AFileOnTheCommandLineBecomesTheProjectToOpen)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence", "/nowhere/customers.zelkz"}));
    // The first file argument becomes LastFileName during Start, before the project is opened.
    EXPECT_EQ(theAppSettings.GetString(L"LastFileName"), L"/nowhere/customers.zelkz");
    // Pump lets the queued opening of a path that does not exist run. The window must still be
    // shown afterwards.
    runner.Pump();
    EXPECT_TRUE(runner.App().MainWindow()->IsShown()) << "start-up goes on whatever the file";
    runner.App().MainWindow()->Close();
    runner.Run();
}

// Missing or unreadable resources end the start-up with a fixed message.
TEST(CZelk3App, StartupEndsWithoutItsResources)
{
    // Three cases: no file at all, XML that breaks off, and well-formed XML with the wrong root.
    // The last two give the same "corrupt" message.
    const struct
    {
        const char* content; // of ZelkResources.xml; null: no file
        const wchar_t* message;
    } cases[] = {
        {nullptr, L"Required file not found:\nZelkResources.xml\nPlease re-install application"},
        {"<ZelkResources><Theme id=",
         L"Resource dll corrupt\nZelkResources.xml\nPlease re-install application"},
        {"<Other/>", L"Resource dll corrupt\nZelkResources.xml\nPlease re-install application"},
    };
    for (const auto& c : cases) {
        AppRunner runner;
        // A resources folder under the runner's home is passed to Start, so the program uses this
        // folder instead of its own resources.
        const std::wstring folder = runner.Home().Path(L"resources/");
        fs::create_directories(fs::path(folder));
        if (c.content) {
            ASSERT_TRUE(WriteFileAtomically(folder + L"ZelkResources.xml", c.content));
        }
        EXPECT_FALSE(runner.Start({"-Silence"}, folder));
        // Failure code 1 marks a resource failure, unlike the 0 returned for the second-instance
        // refusal.
        EXPECT_EQ(CZelk3App::StartupFailureCode(), 1);
        ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
        EXPECT_EQ(runner.Dialogs().dialogs[0].message, c.message);
        EXPECT_FALSE(Exists(runner.DataFile(kLockFile))) << "the lock goes with the failed start";
    }
}

// The setting "Language" names a pack; only packs inside the program's
// language folder are read, and only a pack of this build is used.
TEST(CZelk3App, TheLanguagePackOfTheSettingIsUsedWhenItFits)
{
    // The English text of block reason 1, expected whenever no pack takes effect.
    const wchar_t* const kEnglishReason = L"[application, global] Received from server";
    // Trace of the cases. deu.xml inside lang/ switches both the strings and the block-reason
    // tables to German. old.xml is refused with the incompatible-pack message and Language reset
    // to "". broken.xml is refused silently with Language kept. deu.xml outside the folder is not
    // read at all.
    const struct
    {
        const char* pack;        // file under the fixture packs, or an outside path
        bool inside;             // copied into the resources' lang/ folder
        const wchar_t* welcome;  // string 560 after start-up
        const wchar_t* reason;   // the text of block reason 1 (string 183)
        const wchar_t* language; // "Language" afterwards; null: unchanged
        bool incompatibleMessage;
    } cases[] = {
        {"deu.xml", true, L"Willkommen bei Zelk 3", L"[Anwendung, global] Vom Server erhalten",
         nullptr, false},
        {"old.xml", true, L"Welcome to Zelk 3", kEnglishReason, L"", true},
        {"broken.xml", true, L"Welcome to Zelk 3", kEnglishReason, nullptr, false},
        {"deu.xml", false, L"Welcome to Zelk 3", kEnglishReason, nullptr, false},
    };
    for (const auto& c : cases) {
        AppRunner runner;
        const std::wstring resources = runner.Home().Path(L"resources/");
        fs::create_directories(fs::path(resources + L"lang"));
        // The real resources are copied, so start-up succeeds and only the pack differs between
        // cases.
        fs::copy_file(fs::path(SourceResources() + L"ZelkResources.xml"),
                      fs::path(resources + L"ZelkResources.xml"));
        const std::wstring fixture = FromUtf8(TestPath(ZELK_TEST_FIXTURES "/app/lang/")) + FromUtf8(c.pack);
        std::wstring packPath = fixture;
        // Packs marked inside are copied into lang/. The others keep their fixture path, which
        // lies outside the resources folder.
        if (c.inside) {
            packPath = resources + L"lang/" + FromUtf8(c.pack);
            fs::copy_file(fs::path(fixture), fs::path(packPath));
        }
        // Language is preset through a settings file written before start, because the program
        // reads it from there.
        CZelkSettings settings;
        settings.SetString(L"Language", packPath);
        std::string bytes;
        ASSERT_TRUE(settings.SaveToString(bytes));
        PutDataFile(runner, L"Zelk3_Settings.xml", bytes);

        ASSERT_TRUE(runner.Start({"-Silence"}, resources)) << c.pack;
        EXPECT_EQ(LoadStringText(560), c.welcome) << c.pack;
        EXPECT_EQ(GetBlockReasonText(kReasonServer), c.reason) << "tables follow the language";
        // A null expectation means Language must still name the pack path that was written.
        EXPECT_EQ(theAppSettings.GetString(L"Language"), c.language ? c.language : packPath);
        // The message counts only when it is the first dialog shown.
        const bool told = !runner.Dialogs().dialogs.empty() &&
                          runner.Dialogs().dialogs[0].message ==
                              L"Incompatible localization file. Zelk will be switched to "
                              L"english language now.";
        EXPECT_EQ(told, c.incompatibleMessage) << c.pack;
        runner.App().MainWindow()->Close();
        runner.Run();
    }
}

// A language pack in use brings its own help book when one lies beside it;
// otherwise, and for a pack that does not fit, the program's own book.
TEST(CZelk3App, HelpComesFromTheBookBesideTheLanguagePackInUse)
{
    // deu.xml with a .htb or .hhp book beside it uses that book. Without a book, or with old.xml,
    // which is refused, the program's own book in help/ is used.
    const struct
    {
        const char* pack;
        const char* book; // put beside the pack; null: none
        bool packsBook;   // the pack's book is the one used
    } cases[] = {
        {"deu.xml", "deu.htb", true},
        {"deu.xml", "deu.hhp", true},
        {"deu.xml", nullptr, false},
        {"old.xml", "old.htb", false},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags every failure in this iteration with the pack and book names.
        SCOPED_TRACE(std::string(c.pack) + " " + (c.book ? c.book : "-"));
        AppRunner runner;
        const std::wstring resources = runner.Home().Path(L"resources/");
        fs::create_directories(fs::path(resources + L"lang"));
        fs::copy_file(fs::path(SourceResources() + L"ZelkResources.xml"),
                      fs::path(resources + L"ZelkResources.xml"));
        const std::wstring packPath = resources + L"lang/" + FromUtf8(c.pack);
        fs::copy_file(fs::path(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/app/lang/")) + FromUtf8(c.pack)),
                      fs::path(packPath));
        // This stays empty when the case has no book. The expectation then uses the program's own
        // book path instead.
        const std::wstring bookPath = c.book ? resources + L"lang/" + FromUtf8(c.book) : L"";
        if (c.book) {
            ASSERT_TRUE(WriteFileAtomically(bookPath, "book"));
        }
        CZelkSettings settings;
        settings.SetString(L"Language", packPath);
        std::string bytes;
        ASSERT_TRUE(settings.SaveToString(bytes));
        PutDataFile(runner, L"Zelk3_Settings.xml", bytes);

        ASSERT_TRUE(runner.Start({"-Silence"}, resources));
        EXPECT_EQ(runner.App().Help().BookPath(),
                  c.packsBook ? bookPath : resources + L"help/Zelk3ENG.hhp");
        runner.App().MainWindow()->Close();
        runner.Run();
    }
}

// The link filters that exist are registered at start, so a project that
// collects links has its relative links made absolute.
TEST(CZelk3App, TheBuiltLinkFiltersAreRegisteredAtStart)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CMakeFullPathFilter* absolutePaths = nullptr;
    // The filter is found by its registered name, without any project being opened.
    EXPECT_TRUE(theZelkManager.Lookup(L"filter.AbsolutePaths", absolutePaths));
    runner.App().MainWindow()->Close();
    runner.Run();
}

// Through a whole run: the links a page holds reach the project's link store
// as absolute URLs, whatever form the page wrote them in.
TEST(CZelk3App, LinksOfAPageAreStoredAbsolute)
{
    // Declared before the runner, so it is destroyed after the program and its downloads have
    // ended.
    LoopbackServer site("127.0.0.2"); // outlives the program's downloads
    const std::string absolute = site.Url("/abs.html");
    // The page mixes a relative link, a parent-relative link, a root-relative link, an image and
    // one absolute link, so each kind of resolution is exercised.
    site.SetPage("/dir/index.html", "<html><body><a href=\"page.html\">1</a> "
                                    "<a href=\"../top.html\">2</a> <a href=\"/root.html\">3</a> "
                                    "<img src=\"img/logo.png\"> <a href=\"" +
                                        absolute + "\">4</a></body></html>");
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    // Opens a project for the page's URL that uses the ScanLinks scheme. Its results store is
    // searched by name next.
    ASSERT_TRUE(OpenUrlProject(runner.Home().Path(L"project.xml"), site.Url("/dir/index.html"),
                               L"ScanLinks"));
    // If several stores share the name, the last one found is used.
    CZelkResultsBase* store = nullptr;
    for (CZelkResultsBase* each : CZelkMainCore::GetInstance()->GetResultsList()) {
        if (each->GetName() == L"Links.Result")
            store = each;
    }
    ASSERT_TRUE(store);

    wxCommandEvent run(wxEVT_MENU, ID_RUN);
    // Sends ID_RUN to the frame as a menu command, as the ribbon does.
    frame.ProcessWindowEvent(run);
    // Keeps pumping until the engine reports that it has stopped, so every row has been stored.
    ASSERT_TRUE(runner.PumpUntil(
        [] { return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED; }));
    std::set<std::wstring> stored;
    for (int row = 0; row < store->GetRowCount(); ++row) {
        // The first field holds the link. Rows that are missing or have no fields are skipped.
        if (const auto found = store->GetRow(row); found && !found->fields.empty())
            stored.insert(found->fields[0]);
    }
    const auto at = [&site](const char* path) { return FromUtf8(site.Url(path)); };
    // Resolved against /dir/index.html: page.html gives /dir/page.html, ../top.html gives
    // /top.html, /root.html stays at the root, img/logo.png gives /dir/img/logo.png, and the
    // absolute URL is kept as it was.
    EXPECT_EQ(stored, (std::set<std::wstring>{at("/dir/page.html"), at("/top.html"),
                                              at("/root.html"), at("/dir/img/logo.png"),
                                              FromUtf8(absolute)}));

    // The close asks about unsaved results, and a YES answer lets the program end.
    runner.Dialogs().answer = wxID_YES; // leave the unsaved results
    frame.Close();
    EXPECT_EQ(runner.Run(), 0);
}
