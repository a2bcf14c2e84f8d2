/*
 * Tests of the main window, each driving a program started through AppRunner with "-Silence" by
 * sending menu commands and pumping its event loop, then closing the frame and letting Run finish.
 * They cover the exit confirmation, close to tray, the log window toggle, and settings that must
 * survive a restart. The restart tests share one TempDir home between successive runners. Because
 * theZelkStatus is global and outlives each runner, tests that mark the project modified put the
 * status words back before the next program starts.
 */
#include "app/CZELK3_Window.h"
#include "foundation/CStringTable.h"
#include "app/CZelk3App.h"
#include "app/ProgramKey.h"
#include "app/CommandIds.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineNotify.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>
#include <wx/display.h>
#include <wx/ribbon/bar.h>

#include <filesystem>
#include <thread>

namespace {

// The tests read this file's presence in the runner's data folder as the instance still being up;
// only a real exit sequence removes it.
const std::wstring kLockFile = L"ZELK.{1732B176-9489-4241-8CF0-DE6069525C4A}";

bool Exists(const std::wstring& path)
{
    return std::filesystem::exists(std::filesystem::path(path));
}

// The event goes through the frame's own handler chain synchronously, as a menu click would, so
// its effects can be checked on the next line.
void Command(CZELK3_Window& frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame.ProcessWindowEvent(event);
}

// A project is open and has unsaved changes.
void MakeProjectModified()
{
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true);
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
}

// Passes the opposite values to MakeProjectModified, so a call after it restores both status bits
// for the next test.
void ResetProject()
{
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
}

} // namespace

TEST(CZELK3_Window, UnsavedChangesAreConfirmedBeforeTheProgramEnds)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    MakeProjectModified();

    // A No to the exit question cancels the close: the window stays shown and the lock file stays.
    runner.Dialogs().answer = wxID_NO;
    frame.Close();
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
    EXPECT_EQ(runner.Dialogs().dialogs[0].title, L"Exit from application");
    EXPECT_TRUE(frame.IsShown());
    EXPECT_TRUE(Exists(runner.DataFile(kLockFile))) << "the instance stays";

    runner.Dialogs().answer = wxID_YES;
    Command(frame, ID_APP_EXIT);
    EXPECT_FALSE(frame.IsShown());
    // Run returning 0 is the program's normal exit code once the frame is gone.
    EXPECT_EQ(runner.Run(), 0);
    ResetProject();
}

TEST(CZELK3_Window, CloseToTrayKeepsTheProgramRunningAndExitStillEndsIt)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    theAppSettings.SetBool(L"CloseToTray", true);

    // With CloseToTray on, Close must not start destroying the frame, and the lock file shows the
    // exit sequence did not run.
    frame.Close();
    runner.Pump();
    EXPECT_FALSE(frame.IsBeingDeleted());
    EXPECT_TRUE(Exists(runner.DataFile(kLockFile))) << "no exit sequence";

    Command(frame, ID_APP_EXIT_TRAY);
    // The tray exit removes the lock file before the loop is run again, so the exit sequence runs
    // during the command itself.
    EXPECT_FALSE(Exists(runner.DataFile(kLockFile)));
    EXPECT_EQ(runner.Run(), 0);
}

TEST(CZELK3_Window, TheLogWindowCommandTogglesThePaneItsCaptionAndTheSetting)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    const struct
    {
        bool shown;
        const wchar_t* caption;
    } steps[] = {{false, L"Show log window"}, {true, L"Hide log window"}};
    // The pane is shown at start, so the first toggle hides it and the caption then offers to show
    // it again.
    for (const auto& step : steps) {
        Command(frame, ID_SHOW_LOG_WINDOW);
        EXPECT_EQ(frame.Panes().GetPane("Monitor").IsShown(), step.shown);
        EXPECT_EQ(frame.Commands().Label(ID_SHOW_LOG_WINDOW), step.caption);
        // A fresh CZelkSettings read from disk proves each toggle writes the setting at once
        // rather than only at exit.
        CZelkSettings saved;
        ASSERT_TRUE(saved.LoadFromFile(runner.DataFile(L"Zelk3_Settings.xml")));
        EXPECT_EQ(saved.GetBool(L"ShowThreadMonitor"), step.shown);
    }
    frame.Close();
    runner.Run();
}

TEST(CZELK3_Window, ThemeAndPaneLayoutComeBackAtTheNextStart)
{
    TempDir home;
    {
        AppRunner runner(home);
        ASSERT_TRUE(runner.Start({"-Silence"}));
        CZELK3_Window& frame = *runner.App().MainWindow();
        // The log window toggle hides the pane, as the first step of the previous test shows.
        Command(frame, ID_THEME_SILVER);
        Command(frame, ID_SHOW_LOG_WINDOW);
        frame.Close();
        runner.Run();
    }
    AppRunner runner(home);
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    EXPECT_EQ(frame.ActiveTheme(), ID_THEME_SILVER);
    EXPECT_TRUE(frame.Commands().IsChecked(ID_THEME_SILVER));
    EXPECT_FALSE(frame.Commands().IsChecked(ID_THEME_BLUE));
    EXPECT_FALSE(frame.Panes().GetPane("Monitor").IsShown());
    EXPECT_EQ(frame.Commands().Label(ID_SHOW_LOG_WINDOW), L"Show log window");
    frame.Close();
    runner.Run();
}

// An engine thread never waits for the window: its notification is queued
// and carried out when the window's thread gets to it.
TEST(CZELK3_Window, EngineNotificationsFromOtherThreadsAreQueued)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    // The new value is held in memory only; the settings file still holds 10 until the queued save
    // runs.
    theAppSettings.SetNumber(L"MaxThreads", 7);
    std::thread engine([] {
        MakeProjectModified();
        EngineNotify::SaveAppSettings();
    });
    engine.join();
    // The engine thread has finished but the title is unchanged: both its notifications wait for
    // the Pump below.
    EXPECT_EQ(frame.GetTitle(), "Zelk 3") << "not yet carried out";
    CZelkSettings saved;
    ASSERT_TRUE(saved.LoadFromFile(runner.DataFile(L"Zelk3_Settings.xml")));
    EXPECT_EQ(saved.GetNumber(L"MaxThreads"), 10);
    runner.Pump();
    // After the pump the modified project shows in the title, and the file now holds MaxThreads 7
    // instead of 10.
    EXPECT_EQ(frame.GetTitle(), "Untitled* - Zelk 3");
    ASSERT_TRUE(saved.LoadFromFile(runner.DataFile(L"Zelk3_Settings.xml")));
    EXPECT_EQ(saved.GetNumber(L"MaxThreads"), 7);
    ResetProject();
    runner.Pump();
    EXPECT_EQ(frame.GetTitle(), "Zelk 3");
    frame.Close();
    runner.Run();
}

// Opening the project named by "LastFileName": unsaved changes or the open
// project itself are asked about first; a refusal keeps the file in the
// recent list.
TEST(CZELK3_Window, OpeningTheLastFileAsksFirstWhenDataWouldBeLost)
{
    const struct
    {
        const wchar_t* lastFile;
        bool modified;
        const wchar_t* projectFile;
        int answer;
        std::uint32_t question; // 0: none
        bool inRecent;
    } cases[] = {
        {L"", true, L"", wxID_NO, 0, false},
        {L"/data/a.zelkz", true, L"", wxID_NO, 547, true},
        {L"/data/b.zelkz", false, L"/data/b.zelkz", wxID_NO, 359, true},
        {L"/data/c.zelkz", false, L"/data/other.zelkz", wxID_NO, 0, false},
    };
    for (const auto& c : cases) {
        AppRunner runner;
        ASSERT_TRUE(runner.Start({"-Silence"}));
        CZELK3_Window& frame = *runner.App().MainWindow();
        if (c.modified)
            MakeProjectModified();
        theProjectSettings.SetString(L"ProjectFileName", c.projectFile);
        theAppSettings.SetString(L"LastFileName", c.lastFile);
        runner.Dialogs().answer = c.answer;
        frame.PostOpenLastFile();
        runner.Pump();
        // A file that is loaded and cannot be read is reported (473).
        const bool loaded = *c.lastFile && !c.question;
        // Exactly one dialog when a question is expected or the file is loaded; the empty name
        // case shows none.
        ASSERT_EQ(runner.Dialogs().dialogs.size(), c.question || loaded ? 1u : 0u) << c.lastFile;
        if (loaded) {
            EXPECT_EQ(runner.Dialogs().dialogs[0].message, LoadStringText(473));
        }
        if (c.question) {
            EXPECT_EQ(runner.Dialogs().dialogs[0].message, LoadStringText(c.question));
        }
        const wxFileHistory& recent = runner.App().RecentProjects();
        // Only the first recent entry is compared, so a refused file must sit at the top of the
        // list.
        EXPECT_EQ(recent.GetCount() > 0 && recent.GetHistoryFile(0) == c.lastFile, c.inRecent)
            << c.lastFile;
        ResetProject();
        frame.Close();
        runner.Run();
    }
}

// Where the window was left is where the next start puts it; a place no
// display shows any more gives way to the centre of the screen.
TEST(CZELK3_Window, ThePlacementOfTheWindowComesBackAtTheNextStart)
{
    const wxRect left(120, 90, 900, 640);
    TempDir home;
    {
        AppRunner runner(home);
        ASSERT_TRUE(runner.Start({"-Silence"}));
        CZELK3_Window& frame = *runner.App().MainWindow();
        frame.SetSize(left);
        frame.Close();
        runner.Run();
    }
    {
        AppRunner runner(home);
        ASSERT_TRUE(runner.Start({"-Silence"}));
        CZELK3_Window& frame = *runner.App().MainWindow();
        EXPECT_EQ(frame.GetRect(), left);
        frame.Close();
        runner.Run();
    }
    AppRunner runner(home);
    // As if the display it was on had gone.
    ASSERT_TRUE(runner.Registry().WriteValue(std::wstring(kProfileKey) + L"\\Settings",
                                             L"Window Position",
                                             RegistryValue::Text(L"9000 9000 900 640 0")));
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    // The window must land on some display, and its x must differ from the stored 9000.
    EXPECT_NE(wxDisplay::GetFromWindow(&frame), wxNOT_FOUND);
    EXPECT_LT(frame.GetRect().x, 9000);
    frame.Close();
    runner.Run();
}
