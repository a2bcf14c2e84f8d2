#include "app/CRunControl.h"

#include "app/AppMessageBox.h"
#include "app/CPopupNotification.h"
#include "app/CSaveDialog.h"
#include "app/CTrayIconEx.h"
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/ProjectFileWork.h"
#include "app/ProjectSaving.h"
#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/app/AppRunner.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OpenTestProject.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t kRunning = CZelkStatus::PS_RUNNING;
constexpr std::uint32_t kPaused = CZelkStatus::PS_PAUSED;
constexpr std::uint32_t kStopped = CZelkStatus::PS_STOPPED;

std::uint32_t RunState()
{
    return theZelkStatus.GetProcessStatus();
}

bool IsModified()
{
    return theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED;
}

void Command(CZELK3_Window& frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame.ProcessWindowEvent(event);
}

// The program started; the status words go back at the end.
class ProgramWindow
{
public:
    ProgramWindow() { EXPECT_TRUE(runner.Start({"-Silence"})); }
    ~ProgramWindow()
    {
        theZelkStatus.SetProcessStatus(kStopped);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
        theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
        Frame().Close();
        runner.Run();
    }

    CZELK3_Window& Frame() { return *runner.App().MainWindow(); }

    AppRunner runner;
};

// An open project whose queue holds items to download from a site that
// never answers them: a run keeps them in work and never ends by itself.
class OpenProject
{
public:
    explicit OpenProject(int items = 1)
    {
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true);
        for (int i = 0; i < items; ++i) {
            const std::string path = "/idle" + std::to_string(i);
            site.SetIdle(path);
            auto item = std::make_unique<ZK_JOB>();
            item->url = FromUtf8(site.Url(path));
            CZelkMainCore::GetInstance()->GetQueue().AddItem(item, JS_WAITING);
        }
        runner.Pump();
    }

    CZELK3_Window& Frame() { return window.Frame(); }

    LoopbackServer site; // outlives the program's downloads
    ProgramWindow window;
    AppRunner& runner = window.runner;
};

// An answer the test holds back until it opens it; open at the latest when
// it goes, so the server's threads can end.
class Gate
{
public:
    ~Gate() { Open(); }
    void Open()
    {
        {
            std::scoped_lock lock(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(m_lock);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
};

wxRibbonButtonBar* FindButtonBar(wxWindow* window, int id)
{
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window); bar && bar->GetItemById(id))
        return bar;
    for (wxWindow* child : window->GetChildren()) {
        if (wxRibbonButtonBar* bar = FindButtonBar(child, id))
            return bar;
    }
    return nullptr;
}

// A click on the ribbon's button of the command, which must be enabled. The
// loop dispatches what is queued before a click reaches the button, so the
// command states refreshed by earlier changes are shown by then.
void ClickRibbon(AppRunner& runner, CZELK3_Window& frame, int id)
{
    runner.Pump();
    wxRibbonButtonBar* bar = FindButtonBar(frame.Ribbon(), id);
    ASSERT_TRUE(bar) << id;
    ASSERT_TRUE(frame.Commands().IsEnabled(id)) << id;
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
    click.SetEventObject(bar);
    bar->ProcessWindowEvent(click);
}

// Whether a popup of the window shows the "Project status" text.
bool ShowsPopup(const CZELK3_Window& frame, std::uint32_t textId)
{
    std::wstring expected = LoadStringText(textId);
    for (std::size_t at; (at = expected.find(L"\r\n")) != std::wstring::npos;)
        expected.replace(at, 2, L" ");
    for (const wxWindow* child : frame.GetChildren()) {
        const auto* popup = dynamic_cast<const CPopupNotification*>(child);
        if (!popup || popup->Title() != LoadStringText(524))
            continue;
        std::wstring text;
        for (const std::wstring& line : popup->BodyLines())
            text += (text.empty() ? L"" : L" ") + line;
        if (text == expected)
            return true;
    }
    return false;
}

} // namespace

// A script's Run and Stop come from its own thread: the call only posts the
// command, and the window carries it out when its thread gets to it.
TEST(CRunControl, ScriptCommandsReachTheWindowWithoutWaitingForIt)
{
    OpenProject project;
    CZELK3_Window& frame = project.Frame();
    EXPECT_TRUE(frame.Commands().IsEnabled(ID_RUN));
    EXPECT_FALSE(frame.Commands().IsEnabled(ID_STOP));

    const struct
    {
        std::uint32_t command;
        std::uint32_t before;
        std::uint32_t after;
        bool runEnabled;
        bool stopEnabled;
    } steps[] = {
        {CZelkMainCore::kCommandRun, kStopped, kRunning, false, true},
        {CZelkMainCore::kCommandStop, kRunning, kStopped, true, false},
    };
    for (const auto& step : steps) {
        std::thread script([&step] { CZelkMainCore::GetInstance()->DoCommand(step.command); });
        script.join();
        EXPECT_EQ(RunState(), step.before) << step.command;
        project.runner.Pump();
        EXPECT_EQ(RunState(), step.after) << step.command;
        EXPECT_EQ(frame.Commands().IsEnabled(ID_RUN), step.runEnabled) << step.command;
        EXPECT_EQ(frame.Commands().IsEnabled(ID_STOP), step.stopEnabled) << step.command;
    }
}

// The tray icon's menu, as a right click on the icon opens it.
class TrayIcon : public CTrayIconEx
{
public:
    using CTrayIconEx::CTrayIconEx;
    std::unique_ptr<wxMenu> Menu() { return std::unique_ptr<wxMenu>(CreatePopupMenu()); }
};

// Run, Pause and Stop chosen from the tray menu go to the window's commands;
// the menu offers them as the run state allows.
TEST(CRunControl, TheTrayMenuRunsPausesAndStops)
{
    OpenProject project;
    CZELK3_Window& frame = project.Frame();
    TrayIcon tray(frame);
    const auto offered = [&tray] {
        std::unique_ptr<wxMenu> menu = tray.Menu();
        std::string ids;
        for (const int id : {ID_RUN, ID_PAUSE, ID_STOP}) {
            const wxMenuItem* item = menu ? menu->FindItem(id) : nullptr;
            ids += item && item->IsEnabled() ? '1' : '0';
        }
        return ids;
    };
    EXPECT_EQ(offered(), "100");

    const struct
    {
        int command;
        std::uint32_t after;
        const char* offered; // Run, Pause, Stop
    } steps[] = {{ID_RUN, kRunning, "011"}, {ID_PAUSE, kPaused, "101"}, {ID_STOP, kStopped, "100"}};
    for (const auto& step : steps) {
        wxCommandEvent choice(wxEVT_MENU, step.command);
        tray.ProcessEvent(choice);
        EXPECT_EQ(RunState(), step.after) << step.command;
        // Paused with nothing in work would end the run at once.
        if (step.command == ID_RUN) {
            ASSERT_TRUE(project.runner.PumpUntil([&] { return !project.site.Requests().empty(); }));
        }
        project.runner.Pump();
        EXPECT_EQ(offered(), step.offered) << step.command;
    }
}

// The auto-save period runs only while the project runs with a file name.
TEST(CRunControl, TheAutoSavePeriodRunsWhileTheNamedProjectRuns)
{
    OpenProject project;
    CZELK3_Window& frame = project.Frame();
    theAppSettings.SetBool(L"AutoSaveProject", true);
    theProjectSettings.SetString(L"ProjectFileName", L"/data/named.zelkz");
    const struct
    {
        int command;
        bool period;
    } steps[] = {{ID_RUN, true}, {ID_PAUSE, false}, {ID_RUN, true}, {ID_STOP, false}};
    for (const auto& step : steps) {
        Command(frame, step.command);
        EXPECT_EQ(frame.RunControl().IsAutoSaveRunning(), step.period) << step.command;
    }
    EXPECT_TRUE(project.runner.Dialogs().dialogs.empty());
}

// Stop lifts the bandwidth limit at once; the next Run brings back the
// chosen preset with its settings.
TEST(CRunControl, StopLiftsTheBandwidthLimitUntilTheNextRun)
{
    OpenProject project;
    CZELK3_Window& frame = project.Frame();
    theAppSettings.SetBool(L"UseScheduler", false);
    theAppSettings.SetNumber(L"CurrentLimit", 2);
    theAppSettings.SetNumber(L"NormalLimit", 50);
    const auto limit = [] { return TheBandwidthLimit().GetLimit(); };
    constexpr std::uint32_t kNormal = 50 * 1024;
    const struct
    {
        int command;
        std::uint32_t limit;
    } steps[] = {{ID_RUN, kNormal}, {ID_STOP, 0}, {ID_RUN, kNormal}, {ID_STOP, 0}};
    for (const auto& step : steps) {
        Command(frame, step.command);
        // The core takes up the settings on its own thread.
        EXPECT_TRUE(project.runner.PumpUntil([&] { return limit() == step.limit; }))
            << step.command << " " << limit();
    }
}

// Run with auto-save on and no file name offers Save As first; still without
// a name the user is told auto-save is off, and the run starts all the same.
TEST(CRunControl, AutoSaveWithoutAFileNameOffersSaveAsThenGoesOff)
{
    const struct
    {
        bool autoSave;
        const wchar_t* nameFromSaveAs; // empty: the user cancelled
        int saveAsCalls;
        bool told;
        bool period;
    } cases[] = {
        {false, L"", 0, false, false},
        {true, L"", 1, true, false},
        {true, L"/data/new.zelkz", 1, false, true},
    };
    for (const auto& c : cases) {
        OpenProject project;
        CZELK3_Window& frame = project.Frame();
        theAppSettings.SetBool(L"AutoSaveProject", c.autoSave);
        int saveAsCalls = 0;
        CRunControl control(frame, [&](bool asNewFile) {
            saveAsCalls += asNewFile ? 1 : 0;
            theProjectSettings.SetString(L"ProjectFileName", c.nameFromSaveAs);
            return *c.nameFromSaveAs != 0;
        });
        control.OnRunCommand(ID_RUN);
        EXPECT_EQ(saveAsCalls, c.saveAsCalls) << c.nameFromSaveAs;
        const auto& dialogs = project.runner.Dialogs().dialogs;
        ASSERT_EQ(dialogs.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(dialogs[0].message, LoadStringText(240));
            EXPECT_TRUE(dialogs[0].style & wxICON_WARNING);
        }
        EXPECT_EQ(control.IsAutoSaveRunning(), c.period);
        EXPECT_EQ(RunState(), kRunning);
        control.OnRunCommand(ID_STOP);
    }
}

// The end of an auto-save period saves a running project with unsaved
// changes. While it is written the window is disabled and the core starts no
// new download, but the run state stays as it was, so a Stop meanwhile
// stands; only a save that worked clears the unsaved mark.
TEST(CRunControl, AnAutoSaveHoldsNewDownloadsAndLeavesTheRunStateAlone)
{
    const struct
    {
        const char* name;
        std::uint32_t runState;
        bool modified;
        bool saves;
        bool stopsMeanwhile;
        bool resultsMeanwhile;
        int saveCalls;
        bool modifiedAfter;
        std::uint32_t runStateAfter;
        bool nextPeriod;
    } cases[] = {
        {"saved", kRunning, true, true, false, false, 1, false, kRunning, true},
        {"save failed", kRunning, true, false, false, false, 1, true, kRunning, true},
        {"stopped during the save", kRunning, true, true, true, false, 1, false, kStopped, false},
        {"results during the save", kRunning, true, true, false, true, 1, true, kRunning, true},
        {"nothing to save", kRunning, false, true, false, false, 0, false, kRunning, true},
        {"paused", kPaused, true, true, false, false, 0, true, kPaused, false},
        {"stopped", kStopped, true, true, false, false, 0, true, kStopped, false},
    };
    for (const auto& c : cases) {
        OpenProject project;
        CZELK3_Window& frame = project.Frame();
        theAppSettings.SetBool(L"AutoSaveProject", true);
        theProjectSettings.SetString(L"ProjectFileName", L"/data/named.zelkz");
        CZelkMainCore& core = *CZelkMainCore::GetInstance();
        int saveCalls = 0;
        CRunControl* running = nullptr;
        CRunControl control(frame, [&](bool asNewFile) {
            EXPECT_FALSE(asNewFile) << c.name;
            ++saveCalls;
            EXPECT_TRUE(core.IsHoldingNewJobs()) << c.name;
            EXPECT_FALSE(frame.IsEnabled()) << c.name;
            EXPECT_EQ(RunState(), c.runState) << c.name;
            if (c.stopsMeanwhile)
                running->OnRunCommand(ID_STOP);
            if (c.resultsMeanwhile) // a parse that was under way adds a result
                theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
            return c.saves;
        });
        running = &control;
        // Set directly: the core is not asked to run, so a pause stays a pause.
        theZelkStatus.SetProcessStatus(c.runState);
        control.SetupAutoSaveTimer();
        ASSERT_TRUE(control.IsAutoSaveRunning()) << c.name;
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, !c.modified);

        control.OnAutoSaveTick();
        EXPECT_EQ(saveCalls, c.saveCalls) << c.name;
        EXPECT_EQ(IsModified(), c.modifiedAfter) << c.name;
        EXPECT_EQ(RunState(), c.runStateAfter) << c.name;
        EXPECT_EQ(control.IsAutoSaveRunning(), c.nextPeriod) << c.name;
        EXPECT_FALSE(core.IsHoldingNewJobs()) << c.name;
        EXPECT_TRUE(frame.IsEnabled()) << c.name;
        control.OnRunCommand(ID_STOP);
    }
}

// Pause queue toggles "add no new links"; turning it off once the queue holds
// the project's limit lifts the job limit, or no link could enter again.
TEST(CRunControl, PauseQueueOffLiftsAReachedJobLimit)
{
    const struct
    {
        bool pausedBefore;
        int projectLimit;
        bool jobLimitAfter;
    } cases[] = {
        {false, 2, true},                  // turned on: the limit stays
        {true, 2, false},                  // two items, limit two: reached
        {true, 3, true},  {true, 0, true}, // no limit
        {true, -1, true},
    };
    for (const auto& c : cases) {
        OpenProject project(2);
        CZELK3_Window& frame = project.Frame();
        theProjectSettings.SetNumber(L"ProjectLimit", c.projectLimit);
        theProjectSettings.SetBool(L"UseJobLimit", true);
        theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, !c.pausedBefore);
        Command(frame, ID_PAUSE_QUEUE);
        const bool paused = theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS;
        EXPECT_EQ(paused, !c.pausedBefore) << c.projectLimit;
        EXPECT_EQ(frame.Commands().IsChecked(ID_PAUSE_QUEUE), paused) << c.projectLimit;
        EXPECT_EQ(theProjectSettings.GetBool(L"UseJobLimit"), c.jobLimitAfter) << c.projectLimit;
    }
}

// A project opened from its settings file, with its start page on a loopback
// site, run from the ribbon: paused while a page downloads (the run stops
// with its popup once that page is done), run again and stopped while
// another downloads (no popup), and run to its end with the end-of-run popup.
TEST(CRunControl, AProjectIsRunPausedAndStoppedFromTheRibbon)
{
    LoopbackServer site;
    Gate first;
    Gate second;
    site.SetPage("/index.html", "<html><body><a href=\"/held1.html\">1</a> "
                                "<a href=\"/held2.html\">2</a> <a href=\"/last.html\">3</a> "
                                "info@example.test</body></html>");
    const auto held = [](Gate& gate) {
        return [&gate](const httplib::Request&, httplib::Response& response) {
            gate.Wait();
            response.set_content("<html><body>held</body></html>", "text/html");
        };
    };
    site.SetHandler("/held1.html", held(first));
    site.SetHandler("/held2.html", held(second));
    site.SetPage("/last.html", "<html><body>sales@example.test</body></html>");
    const auto asked = [&site](const char* path) { return site.Requests(path).size(); };

    ProgramWindow window;
    AppRunner& runner = window.runner;
    CZELK3_Window& frame = window.Frame();
    theAppSettings.SetNumber(L"MaxThreads", 1);
    ASSERT_TRUE(OpenUrlProject(runner.Home().Path(L"project.xml"), site.Url("/index.html"),
                               L"ScanEmail"));
    runner.Pump();

    ClickRibbon(runner, frame, ID_RUN);
    EXPECT_EQ(RunState(), kRunning);
    ASSERT_TRUE(runner.PumpUntil([&] { return asked("/held1.html") == 1; }));
    ClickRibbon(runner, frame, ID_PAUSE);
    EXPECT_EQ(RunState(), kPaused);
    first.Open();
    ASSERT_TRUE(runner.PumpUntil([&] { return ShowsPopup(frame, 523); }));
    EXPECT_EQ(RunState(), kStopped);
    EXPECT_EQ(asked("/held2.html"), 0u);

    ClickRibbon(runner, frame, ID_RUN);
    ASSERT_TRUE(runner.PumpUntil([&] { return asked("/held2.html") == 1; }));
    ClickRibbon(runner, frame, ID_STOP);
    EXPECT_EQ(RunState(), kStopped);
    second.Open();
    runner.Pump();
    EXPECT_FALSE(frame.Commands().IsEnabled(ID_STOP));
    // The aborted download is handed back before the next run begins.
    ASSERT_TRUE(runner.PumpUntil([] { return CZelkMainCore::GetInstance()->CanExit(); }));

    ClickRibbon(runner, frame, ID_RUN);
    ASSERT_TRUE(runner.PumpUntil([&] { return ShowsPopup(frame, 525); }));
    EXPECT_EQ(RunState(), kStopped);
    EXPECT_EQ(asked("/held2.html"), 2u);
    EXPECT_EQ(asked("/last.html"), 1u);
    runner.Pump();
    EXPECT_FALSE(frame.Commands().IsEnabled(ID_RUN)) << "nothing left to run";
}

// A save runs on a worker while the window only repaints and its progress
// bar moves: commands from the ribbon and the tray and the auto-save tick that
// come meanwhile are refused, not run over the half-written file.
TEST(CRunControl, ASaveRefusesWhatArrivesWhileItWrites)
{
    OpenProject project(0);
    CZELK3_Window& frame = project.Frame();
    TrayIcon tray(frame);
    CZelkQueueBase& queue = CZelkMainCore::GetInstance()->GetQueue();
    for (int n = 0; n < 200000; ++n) {
        auto item = std::make_unique<ZK_JOB>();
        item->url = L"http://127.0.0.2/page/" + std::to_wstring(n) + L".html";
        queue.AddItem(item, JS_WAITING);
    }
    TempDir folder;
    const std::wstring path = folder.Path(L"busy.zelkz");
    theProjectSettings.SetString(L"ProjectFileName", path);
    theAppSettings.SetBool(L"AutoSaveProject", true);
    // Set directly, so a Stop that got through would show.
    theZelkStatus.SetProcessStatus(kRunning);
    frame.RunControl().SetupAutoSaveTimer();
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);

    int turns = 0;
    int progress = 0;
    SetProjectFileWaitHook([&] {
        ++turns;
        EXPECT_TRUE(IsProjectFileBusy());
        EXPECT_FALSE(frame.IsEnabled());
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CSaveDialog*>(top); dialog && dialog->IsShown())
                progress = std::max(progress, dialog->GaugeValue());
        Command(frame, ID_STOP);
        wxCommandEvent choice(wxEVT_MENU, ID_STOP);
        tray.ProcessEvent(choice);
        Command(frame, ID_OPEN_PROJECT);
        frame.RunControl().OnAutoSaveTick();
    });
    const bool saved = SaveProjectFile(frame, path);
    SetProjectFileWaitHook({});
    EXPECT_TRUE(saved);
    EXPECT_GT(turns, 0);
    EXPECT_GT(progress, 0);
    EXPECT_EQ(RunState(), kRunning);
    EXPECT_TRUE(project.runner.Dialogs().dialogs.empty()) << "no open prompt, no second save";
    frame.RunControl().KillAutoSaveTimer();
}
