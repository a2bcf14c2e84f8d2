/*
 * Checks the monitor panel's task lines against the engine's shared state: the queue, the monitor
 * hub, the project status and the settings. Each test starts the application, finds the panel in
 * the main window's pane named "ProjectProperties" and compares captions after driving that state
 * directly, by status refreshes or by a real crawl of a loopback site. Counters are checked only
 * after an explicit RefreshCounters or after pumping the event loop. Because the queue, the hub
 * and the core are singletons, the tests reset or clear them before and after use.
 */
#include "app/panes/CMonitorPanel.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/panes/C2DPushGraph.h"
#include "app/panes/CDebugMonitorEx.h"
#include "app/panes/MonitorPanelIds.h"
#include "app/panes/MonitorRowsList.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "platform/Waitable.h"
#include "processing/CZelkResultsBase.h"
#include "tests/app/AppRunner.h"
#include "tests/support/LoopbackSite.h"
#include "tests/support/OpenTestProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

using namespace MonitorPanelIds;

namespace {

// Error stored on items that should count as bad links; skipped items get JOB_SKIPPED_THIS_SCAN
// instead, and processed ones get 0.
constexpr HRESULT kNotFound = MakeHResult(0x800C0005u);

// The reference dynamic_cast throws std::bad_cast if that pane holds some other window, so a
// layout change fails loudly.
CMonitorPanel& Panel(CZELK3_Window& frame)
{
    return dynamic_cast<CMonitorPanel&>(*frame.Panes().GetPane("ProjectProperties").window);
}

// A missing id yields a caption no test expects, so the comparison fails instead of dereferencing
// null.
std::wstring Caption(const TaskPanel& panel, int id)
{
    const TaskPanel::Item* item = panel.FindItem(id);
    return item ? item->caption : L"<no item>";
}

// How AddQueueItem files a test link; Waiting leaves it untouched in the queue.
enum class Outcome
{
    Waiting,
    Processed,
    Bad,
    Skipped
};

// A link enters the queue and, unless it is to wait, is filed as the engine
// files a finished download.
void AddQueueItem(CZelkQueueBase& queue, const std::wstring& url, Outcome outcome)
{
    auto job = std::make_unique<ZK_JOB>();
    job->url = url;
    const std::uint32_t id = queue.AddItem(job, JS_WAITING);
    // An ASSERT in a void helper returns only from this helper, and the calling test goes on with
    // its failure recorded.
    ASSERT_NE(id, 0u);
    if (outcome == Outcome::Waiting)
        return;
    std::unique_ptr<ZK_JOB> copy;
    ASSERT_TRUE(queue.GetItemCopy(id, copy));
    // Processed becomes JS_IN_WORK with no error; Bad and Skipped both become JS_FAILED, told
    // apart only by their error codes.
    copy->stat = outcome == Outcome::Processed ? JS_IN_WORK : JS_FAILED;
    copy->err = outcome == Outcome::Bad       ? kNotFound
                : outcome == Outcome::Skipped ? JOB_SKIPPED_THIS_SCAN
                                              : 0;
    queue.UpdateItem(*copy);
    queue.MarkItemStatus(id, CZelkQueueBase::kPhaseParse, true, false);
}

// The runner must outlive the frame, so the frame is closed in the destructor body while the
// runner member still exists.
class CMonitorPanelTest : public ::testing::Test
{
protected:
    CMonitorPanelTest()
    {
        started = runner.Start({"-Silence"});
        if (started)
            frame = runner.App().MainWindow();
    }

    ~CMonitorPanelTest() override
    {
        // Nothing unsaved: the window closes without asking.
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
        if (frame) {
            frame->Close();
            // The loop runs here so the close is carried out before the runner is destroyed.
            runner.Run();
        }
    }

    // The panel's project caption is this file name without folder or extension, so
    // "/data/customers.zelkz" shows as "customers".
    static void OpenProject(const wchar_t* file)
    {
        theProjectSettings.SetString(L"ProjectFileName", file);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true);
    }

    AppRunner runner;
    bool started = false;
    CZELK3_Window* frame = nullptr;
};

} // namespace

// The counters come from the queue and the monitor hub, driven here as the
// engine drives them.
TEST_F(CMonitorPanelTest, EngineCountsReachTheirLinesAtTheNextRefresh)
{
    ASSERT_TRUE(started);
    CMonitorPanel& panel = Panel(*frame);
    CZelkQueueBase& queue = CZelkMainCore::GetInstance()->GetQueue();
    CDebugMonitor& hub = TheDebugMonitor();
    // The hub is shared by all tests, so the results count starts from zero here.
    hub.ResetResultsCount();
    const struct
    {
        std::vector<Outcome> added;
        std::uint32_t bytes;
        int results; // added, or removed when negative
        const wchar_t* processed;
        const wchar_t* bad;
        const wchar_t* ignored;
        const wchar_t* received;
        const wchar_t* found;
    } steps[] = {
        {{},
         0,
         0,
         L"Processed w/o errors: 0",
         L"Bad links: 0",
         L"Ignored links: 0",
         L"Bytes received: 0",
         L"Results found: 0"},
        {{Outcome::Processed, Outcome::Waiting, Outcome::Bad, Outcome::Skipped, Outcome::Skipped},
         1023,
         3,
         L"Processed w/o errors: 1",
         L"Bad links: 1",
         L"Ignored links: 2",
         L"Bytes received: 1023",
         L"Results found: 3"},
        {{Outcome::Processed, Outcome::Bad},
         1047553,
         -1,
         L"Processed w/o errors: 2",
         L"Bad links: 2",
         L"Ignored links: 2",
         L"Bytes received: 1.00 MB",
         L"Results found: 2"},
    };
    int next = 0;
    for (const auto& step : steps) {
        // Steps add to the queue cumulatively: step two gives 1 processed, 1 bad and 2 ignored,
        // the waiting item counting nowhere, and step three brings them to 2 processed, 2 bad and
        // still 2 ignored.
        for (const Outcome outcome : step.added)
            AddQueueItem(queue, L"http://site.test/" + std::to_wstring(++next), outcome);
        // Bytes accumulate too: 1023 is shown raw, then 1023 + 1047553 = 1048576 is shown as "1.00
        // MB".
        hub.AddReceivedBytes(step.bytes);
        // A negative count removes results: 3 added, then 1 removed, leaves "Results found: 2".
        for (int i = 0; i < std::abs(step.results); ++i)
            step.results > 0 ? hub.OnResultAdded() : hub.OnResultRemoved();
        // Captions change only when this is called, so each step's figures are read right after
        // it.
        panel.RefreshCounters();
        EXPECT_EQ(Caption(panel, kProcessed), step.processed);
        EXPECT_EQ(Caption(panel, kBadLinks), step.bad);
        EXPECT_EQ(Caption(panel, kIgnoredLinks), step.ignored);
        EXPECT_EQ(Caption(panel, kBytesReceived), step.received);
        EXPECT_EQ(Caption(panel, kResultsFound), step.found);
    }
    // Later tests share this queue and hub, so both are emptied here.
    queue.ClearQueue();
    hub.ResetResultsCount();
}

TEST_F(CMonitorPanelTest, EveryStatusRefreshRereadsTheSettingsLines)
{
    ASSERT_TRUE(started);
    CMonitorPanel& panel = Panel(*frame);
    EXPECT_EQ(Caption(panel, kProject), L"No active project");

    OpenProject(L"/data/customers.zelkz");
    // Pumping lets the status change reach the panel, which rereads the project name and the
    // settings.
    runner.Pump();
    EXPECT_EQ(Caption(panel, kProject), L"customers");
    EXPECT_EQ(Caption(panel, kResultsLimit), L"Results limit: off");

    theProjectSettings.SetBool(L"UseResultsLimit", true);
    theProjectSettings.SetNumber(L"ResultsLimit", 10);
    // Changing a setting alone does not touch the caption; only the status refresh that follows
    // rereads it.
    EXPECT_EQ(Caption(panel, kResultsLimit), L"Results limit: off") << "not before a refresh";
    theZelkStatus.ReflectGUIOnStatus();
    runner.Pump();
    EXPECT_EQ(Caption(panel, kResultsLimit), L"Results limit: 10");
    EXPECT_EQ(panel.FindItem(kResultsLimit)->icon, TaskPanel::kIconOn);
}

TEST_F(CMonitorPanelTest, OnlyEnabledLinksReportTheirClicks)
{
    ASSERT_TRUE(started);
    CMonitorPanel& panel = Panel(*frame);
    runner.Pump();
    // The click below lands 40 pixels into an item, so the panel needs more width than that.
    ASSERT_GT(panel.GetClientSize().x, 40);
    std::vector<int> clicked;
    panel.Bind(EVT_TASK_PANEL_LINK, [&clicked](wxCommandEvent& event) {
        clicked.push_back(event.GetInt());
        // Skip keeps the panel's own handling of the link event going after it is recorded.
        event.Skip();
    });
    const auto click = [&panel](int id) {
        const wxRect rect = panel.ItemRect(id);
        ASSERT_FALSE(rect.IsEmpty()) << id;
        wxMouseEvent up(wxEVT_LEFT_UP);
        // The point is 40 pixels into the item and halfway down it, inside the link text's row.
        up.SetPosition(wxPoint(rect.x + 40, rect.y + rect.height / 2));
        up.SetEventObject(&panel);
        panel.ProcessWindowEvent(up);
    };
    // Of these three clicks, only anti-flood reports, because Bad links is disabled without a
    // project and Results found is plain text.
    click(kBadLinks);     // no project: disabled
    click(kResultsFound); // text, not a link
    click(kAntiFlood);
    // Even an empty file name leaves the no-project state, and that is enough to enable Bad links.
    OpenProject(L"");
    runner.Pump();
    click(kBadLinks);
    EXPECT_EQ(clicked, (std::vector<int>{kAntiFlood, kBadLinks}));
}

// A run started from the window: while one page is held back, both panes show it
// live; after the run, the panel's figures are the engine's.
TEST_F(CMonitorPanelTest, AGuiCrawlShowsItsFiguresLiveInBothPanes)
{
    ASSERT_TRUE(started);
    CMonitorPanel& panel = Panel(*frame);
    auto& monitor = dynamic_cast<CDebugMonitorEx&>(*frame->Panes().GetPane("Monitor").window);
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    TheDebugMonitor().ResetResultsCount();

    // Released before the site goes, so its threads can end.
    platform::Event release{platform::Event::ResetMode::Manual};
    LoopbackSite site({12, 1, {"anna@shop-test.com", "bob@shop-test.com"}, {}});
    // This handler blocks its download for up to 60 seconds, keeping one active download visible
    // in both panes until release is set.
    site.Host(0).SetHandler(
        "/page5.html", [&release](const httplib::Request&, httplib::Response& response) {
            release.Wait(60000);
            response.set_content("<html><body>carol@shop-test.com</body></html>", "text/html");
        });
    const std::wstring heldUrl = FromUtf8(site.PageUrl(5));
    theAppSettings.SetNumber(L"MaxThreads", 4);
    CZelkSettings project;
    project.SetString(L"ProjectFileName", L"/data/shop.zelkz");
    project.SetBool(L"UseUrl", true);
    project.SetBool(L"ScanEmail", true);
    project.SetString(L"InitialUrl", FromUtf8(site.StartUrl()));
    // The project is saved and then opened from its file, the way a user opens it.
    const std::wstring file = runner.Home().Path(L"project.xml");
    ASSERT_TRUE(project.SaveToFile(file));
    ASSERT_TRUE(OpenTestProject(file));
    wxCommandEvent run(wxEVT_MENU, ID_RUN);
    frame->ProcessWindowEvent(run);
    // Dispatching ID_RUN must switch the status to running at once.
    ASSERT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_RUNNING);

    // The held page counts as shown once its URL is in column 2 of the download list, the graph's
    // first line ends at 1 or more, the active downloads text is not "0" and some bytes are
    // counted.
    const auto held = [&] {
        const auto& rows = monitor.DownloadList().Rows();
        const auto& points = monitor.Graph().Model().Lines().at(0).points;
        return std::any_of(rows.begin(), rows.end(),
                           [&heldUrl](const auto& row) { return row.at(2) == heldUrl; }) &&
               !points.empty() && points.back() >= 1 && monitor.ActiveDownloadsText() != "0" &&
               Caption(panel, kBytesReceived) != L"Bytes received: 0";
    };
    const bool seen = runner.PumpUntil(held, std::chrono::minutes(1));
    // Released before the assert, so a failed wait still lets the blocked handler return and the
    // site shut down.
    release.Set();
    ASSERT_TRUE(seen) << "the held download never showed";

    // Waiting for CanExit as well as PS_STOPPED lets the download slots finish before results are
    // counted.
    ASSERT_TRUE(runner.PumpUntil(
        [&core] {
            return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED && core.CanExit();
        },
        std::chrono::minutes(1)));
    int results = 0;
    // The expected caption is the sum of rows over every results store.
    for (CZelkResultsBase* store : core.GetResultsList())
        results += store->GetRowCount();
    EXPECT_GE(results, 3);
    const std::wstring found = L"Results found: " + std::to_wstring(results);
    // The panel picks up the engine's final figures only on a later refresh, so the final captions
    // are polled.
    const auto settled = [&] {
        return Caption(panel, kProcessed) == L"Processed w/o errors: 12" &&
               Caption(panel, kResultsFound) == found && monitor.ActiveDownloadsText() == "0";
    };
    EXPECT_TRUE(runner.PumpUntil(settled))
        << ToUtf8(Caption(panel, kProcessed)) << " " << ToUtf8(Caption(panel, kResultsFound));
    EXPECT_EQ(Caption(panel, kProject), L"shop");
    // The core is shared, so its project is dropped before the next test.
    core.ClearProject();
}
