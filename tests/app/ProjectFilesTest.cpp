/*
 * Drives the whole application through AppRunner to check project files end to end. It covers
 * saving a finished crawl as an archive or as a plain folder and reopening it after a restart,
 * refusing bad files and failed saves without changing state, backing up and restoring settings,
 * and the save prompt's replace question. File dialogs are answered through SetFilePromptHook, and
 * message boxes are recorded by runner.Dialogs(). Each test clears the project and closes the main
 * window before running the app to its end.
 */
#include "app/CZELK3_Window.h"
#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/FilePrompts.h"
#include "app/ProjectLoading.h"
#include "app/ProjectSaving.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/CStringTable.h"
#include "foundation/CZipContainer.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "app/views/ResultWindows.h"
#include "processing/CZelkResultsBase.h"
#include "tests/app/AppRunner.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/LoopbackSite.h"
#include "tests/support/OpenTestProject.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Sends a menu command through the frame's own event handling, as if the user picked it.
void Command(CZELK3_Window& frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame.ProcessWindowEvent(event);
}

// Every file dialog answers path with the first filter entry; requests seen
// are kept.
struct PromptAnswers
{
    // Installs the prompt hook for this object's lifetime. Each request is recorded and answered
    // with path and filter entry 0, or cancelled when path is empty. The hook captures this, so
    // the object must stay where it was built.
    explicit PromptAnswers(std::optional<std::wstring> path)
    {
        SetFilePromptHook([this, path](const FilePromptRequest& request) {
            requests.push_back(request);
            return path ? std::optional<FilePromptAnswer>({*path, 0}) : std::nullopt;
        });
    }
    // Removes the hook so later dialogs are not answered from a destroyed object.
    ~PromptAnswers() { SetFilePromptHook({}); }
    std::vector<FilePromptRequest> requests;
};

// What a reopened project must show again.
struct Snapshot
{
    // Queue counters; Take fills them in the order GetCounters takes them, waiting first.
    int items = 0, waiting = 0, skipped = 0, bad = 0;
    std::vector<std::wstring> rows; // every store's rows, first field
    // The defaulted equality compares counters and rows in order, so a reopened project must list
    // rows in the same order.
    bool operator==(const Snapshot&) const = default;
};

// Reads the queue counters, then for every result store each row's first field, written as
// "StoreName:value".
Snapshot Take()
{
    Snapshot shot;
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.GetQueue().GetCounters(shot.waiting, shot.items, shot.skipped, shot.bad);
    for (CZelkResultsBase* store : core.GetResultsList()) {
        for (int i = 0; i < store->GetRowCount(); ++i)
            shot.rows.push_back(store->GetName() + L":" + store->GetRow(i)->fields.at(0));
    }
    return shot;
}

// Lists an archive's entries in stored order by running unzip -Z1 through a shell, with the path
// in single quotes. A popen failure gives an empty list.
std::vector<std::string> EntryNames(const std::wstring& archive)
{
    std::vector<std::string> names;
    FILE* list = ::popen(("unzip -Z1 '" + ToUtf8(archive) + "'").c_str(), "r");
    char line[512];
    while (list && std::fgets(line, sizeof line, list)) {
        names.emplace_back(line);
        // Drops the newline fgets leaves at the end of each line.
        names.back().pop_back();
    }
    if (list)
        ::pclose(list);
    return names;
}

// Counts every entry of the folder, files and subfolders alike, without recursing.
std::size_t FilesIn(const std::wstring& folder)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(ToUtf8(folder)), fs::directory_iterator()));
}

} // namespace

// Runs twice over one home folder, first saving as an archive, then as a plain folder. Each pass
// crawls, saves and closes, then starts a fresh app on the saved path and expects the same
// snapshot.
TEST(ProjectFiles, ACrawlSavedAsAndReopenedAfterARestartComesBackWhole)
{
    TempDir home;
    LoopbackSite site(
        {8, 2, {"anna@shop-test.com", "bob@shop-test.com", "carol@shop-test.com"}, {}});
    std::wstring saved;
    Snapshot before;
    for (const bool plain : {false, true}) {
        {
            AppRunner runner(home);
            ASSERT_TRUE(runner.Start({"-Silence"}));
            CZELK3_Window& frame = *runner.App().MainWindow();
            CZelkMainCore& core = *CZelkMainCore::GetInstance();
            ASSERT_TRUE(OpenUrlProject(home.Path(L"new.xml"), site.StartUrl(), L"ScanEmail"));
            Command(frame, ID_RUN);
            // Waits until the crawl has stopped and the core can exit, so the snapshot holds final
            // counts.
            ASSERT_TRUE(runner.PumpUntil([&core] {
                return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED &&
                       core.CanExit();
            }));
            before = Take();
            ASSERT_EQ(before.items, 8);
            ASSERT_FALSE(before.rows.empty());

            // A plain save is named with .xml and must leave Queue.data.xml in a folder named
            // work/shop. An archive name gets ".zelkz" appended by the save, which the later
            // append to saved mirrors.
            saved = home.Path(plain ? L"work/shop.xml" : L"work/shop");
            fs::create_directories(ToUtf8(home.Path(L"work")));
            PromptAnswers answers(saved);
            theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
            Command(frame, ID_SAVE_PROJECT_AS);
            ASSERT_EQ(answers.requests.size(), 1u);
            // Exactly one prompt, titled with entry 182 of the string table.
            EXPECT_EQ(answers.requests[0].title, LoadStringText(182));
            if (!plain)
                saved += L".zelkz";
            EXPECT_EQ(theProjectSettings.GetString(L"ProjectFileName"), saved);
            // The save must clear the modified flag and raise no message.
            EXPECT_FALSE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED);
            EXPECT_TRUE(runner.Dialogs().dialogs.empty());
            core.ClearProject();
            frame.Close();
            runner.Run();
        }
        if (plain) {
            EXPECT_TRUE(fs::exists(ToUtf8(home.Path(L"work/shop/Queue.data.xml"))));
        } else {
            // Entries must come as project.xml, then the queue, then at least one more data file.
            const std::vector<std::string> names = EntryNames(saved);
            ASSERT_GE(names.size(), 3u);
            EXPECT_EQ(names[0], "project.xml");
            EXPECT_EQ(names[1], "Queue.data.xml");
            EXPECT_NE(names[2].find(".data.xml"), std::string::npos);
            // The folder holds only the archive, so nothing the save wrote on the way is left
            // behind.
            EXPECT_EQ(FilesIn(home.Path(L"work")), 1u) << "no temporary file stays";
        }

        AppRunner runner(home);
        // The saved path on the command line opens the project at startup; one Pump lets that load
        // finish.
        ASSERT_TRUE(runner.Start({"-Silence", ToUtf8(saved)}));
        runner.Pump();
        EXPECT_EQ(Take(), before) << plain;
        EXPECT_EQ(theProjectSettings.GetString(L"ProjectFileName"), saved);
        // The reopened project must also be first in the recent-files list.
        EXPECT_EQ(runner.App().RecentProjects().GetHistoryFile(0).ToStdWstring(), saved);
        CZelkMainCore::GetInstance()->ClearProject();
        runner.App().MainWindow()->Close();
        runner.Run();
    }
}

// Each bad file opened through LastFileName must show message 473 and leave no project: no file
// name, an empty queue, empty stores and no result tab.
TEST(ProjectFiles, BadFilesAndFailedSavesChangeNothing)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    const TempDir& home = runner.Home();
    ASSERT_TRUE(OpenUrlProject(home.Path(L"new.xml"), "http://127.0.0.2:1/", L"ScanEmail"));

    std::string settings;
    // Writing the current project settings to a .zelkz file gives a file with the project
    // extension that holds a settings document.
    ASSERT_TRUE(theProjectSettings.SaveToString(settings));
    const struct
    {
        const char* what;
        std::wstring file;
    } loads[] = {
        {"truncated", FixturePath(L"projectfiles/earlier-truncated.zelkz")},
        {"byte-flipped", FixturePath(L"projectfiles/earlier-flipped.zelkz")},
        {"an archive without project.xml", FixturePath(L"projectfiles/earlier.zelkz")},
        {"a settings document", home.Path(L"settings.zelkz")},
    };
    ASSERT_TRUE(WriteFileAtomically(home.Path(L"settings.zelkz"), settings));
    for (const auto& load : loads) {
        theAppSettings.SetString(L"LastFileName", load.file);
        // Opens the file named by LastFileName; the Pump lets the posted open run.
        frame.PostOpenLastFile();
        runner.Pump();
        ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u) << load.what;
        EXPECT_EQ(runner.Dialogs().dialogs[0].message, LoadStringText(473)) << load.what;
        // Cleared so the next file's check counts only its own message.
        runner.Dialogs().dialogs.clear();
        EXPECT_TRUE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_NO_PROJECT);
        EXPECT_EQ(theProjectSettings.GetString(L"ProjectFileName"), L"") << load.what;
        EXPECT_EQ(core.GetQueue().GetCount(), 0) << load.what;
        for (CZelkResultsBase* store : core.GetResultsList()) {
            EXPECT_EQ(store->GetRowCount(), 0) << load.what;
            EXPECT_FALSE(frame.ResultViews().FindFrame(store, 0))
                << load.what << ": no empty tab of a store stays open";
        }
    }

    // A save that cannot be written: 517, the old file as it was, nothing left.
    ASSERT_TRUE(OpenUrlProject(home.Path(L"new.xml"), "http://127.0.0.2:1/", L"ScanEmail"));
    const std::wstring target = home.Path(L"out/shop.zelkz");
    fs::create_directories(ToUtf8(home.Path(L"out")));
    ASSERT_TRUE(WriteFileAtomically(target, "old project"));
    {
        // Limits the size of written files while in scope, so the save fails part way. It must
        // return false, show message 517, keep the old bytes and leave no other file in the
        // folder.
        FileSizeLimit full(600);
        EXPECT_FALSE(SaveProjectFile(frame, target));
    }
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
    EXPECT_EQ(runner.Dialogs().dialogs[0].message, LoadStringText(517));
    runner.Dialogs().dialogs.clear();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    EXPECT_EQ(bytes, "old project");
    EXPECT_EQ(FilesIn(home.Path(L"out")), 1u);

    // Cancelled dialogs change nothing.
    {
        PromptAnswers cancel(std::nullopt);
        theProjectSettings.SetString(L"ProjectFileName", L"/kept.zelkz");
        // Each of the four commands prompts once and, when cancelled, neither changes the file
        // name nor shows a message.
        for (int id : {ID_OPEN_PROJECT, ID_SAVE_PROJECT_AS, ID_BACKUP_SETTINGS, ID_RESTORE_SETTINGS})
            Command(frame, id);
        EXPECT_EQ(cancel.requests.size(), 4u);
        EXPECT_EQ(theProjectSettings.GetString(L"ProjectFileName"), L"/kept.zelkz");
        EXPECT_TRUE(runner.Dialogs().dialogs.empty());
    }
    core.ClearProject();
    frame.Close();
    runner.Run();
}

TEST(ProjectFiles, BackupAndRestoreRoundTripButTakeNoServersOrUnknownKeys)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    const TempDir& home = runner.Home();
    ASSERT_TRUE(OpenUrlProject(home.Path(L"new.xml"), "http://127.0.0.2:1/", L"ScanEmail"));
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true);

    // Named without an extension; the backup adds ".zelkp", as the next check shows.
    const std::wstring backup = home.Path(L"settings");
    theAppSettings.SetNumber(L"MaxThreads", 7);
    theProjectSettings.SetString(L"InitialUrl", L"http://127.0.0.3/before");
    {
        PromptAnswers answers(backup);
        Command(frame, ID_BACKUP_SETTINGS);
    }
    // The backup must be an archive with exactly these two entries, in this order.
    EXPECT_EQ(EntryNames(backup + L".zelkp"),
              (std::vector<std::string>{"LastProject_Settings.xml", "Zelk3_Settings.xml"}));
    theAppSettings.SetNumber(L"MaxThreads", 3);
    theProjectSettings.SetString(L"InitialUrl", L"http://127.0.0.3/after");
    // Kept so the foreign restore below can be checked against it.
    const std::wstring servers = theAppSettings.GetString(L"UpdateServers");
    {
        PromptAnswers answers(backup + L".zelkp");
        Command(frame, ID_RESTORE_SETTINGS);
    }
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 7);
    EXPECT_EQ(theProjectSettings.GetString(L"InitialUrl"), L"http://127.0.0.3/before");
    EXPECT_TRUE(runner.Dialogs().dialogs.empty());

    // A backup from elsewhere: its update server and unknown key stay out.
    {
        // A foreign backup: a known key such as MaxThreads is taken, while LastGoodServer,
        // UpdateServers and unknown keys are not.
        PromptAnswers answers(FixturePath(L"projectfiles/foreign.zelkp"));
        Command(frame, ID_RESTORE_SETTINGS);
    }
    EXPECT_TRUE(runner.Dialogs().dialogs.empty());
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 5) << "a known key is taken";
    EXPECT_EQ(theAppSettings.GetString(L"LastGoodServer"), L"");
    EXPECT_EQ(theAppSettings.GetString(L"UpdateServers"), servers);
    EXPECT_FALSE(theAppSettings.FindItem(L"NoSuchKey"));

    // A broken backup: 635 and nothing changed.
    ASSERT_TRUE(WriteFileAtomically(home.Path(L"broken.zelkp"), "not an archive"));
    {
        // A file that is not an archive must give message 635 and leave MaxThreads at the restored
        // 5.
        PromptAnswers answers(home.Path(L"broken.zelkp"));
        Command(frame, ID_RESTORE_SETTINGS);
    }
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
    EXPECT_EQ(runner.Dialogs().dialogs[0].message, LoadStringText(635));
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 5);
    CZelkMainCore::GetInstance()->ClearProject();
    frame.Close();
    runner.Run();
}

// The replace question comes only when the final name, after the chosen filter's extension is
// added, names an existing file; report.csv exists, report.txt does not.
TEST(ProjectFiles, SavingAsksBeforeReplacingOnlyOnceTheExtensionIsAdded)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    const TempDir& home = runner.Home();
    ASSERT_TRUE(WriteFileAtomically(home.Path(L"report.csv"), "x"));
    // Filter entries are label and pattern pairs separated by '#' and ended by "##"; entry 0 is
    // CSV, entry 1 Text.
    const std::wstring filter = L"CSV (*.csv)#*.csv#Text (*.txt)#*.txt##";
    const struct
    {
        const wchar_t* typed;
        int entry;
        int answer;
        const wchar_t* result; // empty: cancelled
        bool asked;
    } cases[] = {
        {L"report", 0, wxID_YES, L"report.csv", true},
        {L"report", 0, wxID_NO, L"", true},
        {L"report", 1, wxID_NO, L"report.txt", false},
        {L"report.csv", 1, wxID_YES, L"report.csv", true},
    };
    for (const auto& c : cases) {
        // The hook takes c by reference and is replaced each pass, so it reads only the current
        // case.
        SetFilePromptHook([&](const FilePromptRequest&) {
            return std::optional<FilePromptAnswer>({home.Path(c.typed), c.entry});
        });
        runner.Dialogs().dialogs.clear();
        // The reply given to the replace question, if it is asked.
        runner.Dialogs().answer = c.answer;
        std::wstring path, folder;
        const int result = PromptSaveFileEx(nullptr, path, L"Save", folder, filter, true);
        // An empty result string marks a cancelled save, which must return kPromptCancel and leave
        // path empty.
        EXPECT_EQ(result, *c.result ? kPromptOk : kPromptCancel) << c.typed;
        EXPECT_EQ(path, *c.result ? home.Path(c.result) : L"") << c.typed;
        EXPECT_EQ(runner.Dialogs().dialogs.size(), c.asked ? 1u : 0u) << c.typed;
    }
    // Removes the hook, whose captured c would otherwise dangle after the loop.
    SetFilePromptHook({});
    runner.App().MainWindow()->Close();
    runner.Run();
}
