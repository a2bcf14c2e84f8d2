/*
 * Tests the main window's monitor pane against the global debug-monitor hub. Downloads, parses and
 * received bytes are reported to the hub, and RefreshMonitor copies them into the pane's two row
 * lists, its counter texts and its two-line graph. Helpers find the pane, read a graph line's
 * newest point and click a radio button by label. Each test closes the frame and runs the loop so
 * the app ends normally.
 */
#include "app/panes/CDebugMonitorEx.h"

#include "app/CZELK3_Window.h"
#include "app/panes/C2DPushGraph.h"
#include "app/panes/MonitorRowsList.h"
#include "engine/CDebugMonitor.h"
#include "foundation/GlobalSettings.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/radiobut.h>

namespace {

using Row = MonitorRowsList::Row;

CDebugMonitorEx& Monitor(CZELK3_Window& frame)
{
    // The pane is found by the name Monitor in the frame's pane manager; the reference cast throws
    // if it holds another window.
    return dynamic_cast<CDebugMonitorEx&>(*frame.Panes().GetPane("Monitor").window);
}

int LastPoint(const C2DPushGraph& graph, std::size_t line)
{
    const auto& points = graph.Model().Lines().at(line).points;
    // -1 stands for a line with no points yet.
    return points.empty() ? -1 : points.back();
}

void Choose(CDebugMonitorEx& monitor, const wxString& label)
{
    for (wxWindow* child : monitor.GetChildren()) {
        auto* radio = dynamic_cast<wxRadioButton*>(child);
        if (radio && radio->GetLabel() == label) {
            // SetValue sends no event, so one is built and processed on the button for the pane's
            // handler to see.
            radio->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
            event.SetEventObject(radio);
            radio->ProcessWindowEvent(event);
        }
    }
}

} // namespace

// Downloads and parses as the engine reports them to the hub; the window
// shows them at its next refresh.
TEST(CDebugMonitorEx, ListsCountersAndGraphFollowTheHub)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    CDebugMonitorEx& monitor = Monitor(frame);
    CDebugMonitor& hub = TheDebugMonitor();

    hub.OnDownloadStarted();
    hub.OnDownloadStarted();
    hub.SetDownloadRow(L"http://a.test/", 0);
    // Row 49 is the last of 50 download rows, so the list shows all 50, with the rows between
    // empty.
    hub.SetDownloadRow(L"http://b.test/page", 49);
    int parsingRow = -1;
    hub.OnParsingStarted();
    // parsingRow starts at -1 and is passed again when the row is cleared.
    hub.SetParsingRow(L"http://c.test/", 2048, parsingRow);
    hub.AddReceivedBytes(5000);
    monitor.RefreshMonitor();

    const auto& downloads = monitor.DownloadList().Rows();
    ASSERT_EQ(downloads.size(), 50u);
    EXPECT_EQ(downloads[0], (Row{L"1", L"->", L"http://a.test/"}));
    EXPECT_EQ(downloads[1], (Row{L"2", L"", L""}));
    EXPECT_EQ(downloads[49], (Row{L"50", L"->", L"http://b.test/page"}));
    ASSERT_EQ(monitor.ParsingList().Rows().size(), 1u);
    // 2048 bytes show as " 2 KB", with a leading space.
    EXPECT_EQ(monitor.ParsingList().Rows()[0], (Row{L"1", L"->", L"http://c.test/", L" 2 KB"}));
    EXPECT_EQ(monitor.ActiveDownloadsText(), "2");
    EXPECT_EQ(monitor.ActiveParsesText(), "1");
    EXPECT_EQ(monitor.BytesReceivedText(), "5000");
    EXPECT_EQ(LastPoint(monitor.Graph(), 0), 2);
    EXPECT_EQ(LastPoint(monitor.Graph(), 1), 1);

    // A null URL clears a row; the parsing list keeps its row, emptied, instead of shrinking.
    hub.SetDownloadRow(nullptr, 0);
    hub.OnDownloadFinished();
    hub.SetParsingRow(nullptr, 0, parsingRow);
    hub.OnParsingFinished();
    monitor.RefreshMonitor();
    EXPECT_EQ(monitor.DownloadList().Rows()[0], (Row{L"1", L"", L""}));
    EXPECT_EQ(monitor.ParsingList().Rows()[0], (Row{L"1", L"", L"", L""})) << "the row stays";
    EXPECT_EQ(monitor.ActiveDownloadsText(), "1");
    EXPECT_EQ(monitor.ActiveParsesText(), "0");
    EXPECT_EQ(LastPoint(monitor.Graph(), 0), 1);
    EXPECT_EQ(LastPoint(monitor.Graph(), 1), 0);
    // The second download is ended too, so the hub finishes the test with none active.
    hub.SetDownloadRow(nullptr, 49);
    hub.OnDownloadFinished();

    // The download list shows first; the radio buttons switch which list is visible.
    EXPECT_TRUE(monitor.DownloadList().IsShown());
    EXPECT_FALSE(monitor.ParsingList().IsShown());
    Choose(monitor, "Parsers Queue");
    EXPECT_FALSE(monitor.DownloadList().IsShown());
    EXPECT_TRUE(monitor.ParsingList().IsShown());
    Choose(monitor, "Download Queue");
    EXPECT_TRUE(monitor.DownloadList().IsShown());
    frame.Close();
    runner.Run();
}

// The scale reaches five above the parsing-thread limit that the core sets
// at the start of a run; the top label names the limit.
TEST(CDebugMonitorEx, TheGraphsScaleFollowsTheThreadLimits)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    CDebugMonitorEx& monitor = Monitor(frame);
    const struct
    {
        int maxThreads;
        bool custom;
        int parsing;
        int maximum;
        const wchar_t* label;
    } cases[] = {{10, false, 0, 25, L"20"}, {10, true, 4, 15, L"10"}, {6, true, 30, 35, L"30"}};
    // Traced from the cases: MaxThreads 10 without a custom limit gives a label of 20, while a
    // custom limit of 4 gives 10 and one of 30 gives 30. In every case the maximum is the label
    // plus five: 25, 15 and 35.
    for (const auto& c : cases) {
        theAppSettings.SetNumber(L"MaxThreads", c.maxThreads);
        theAppSettings.SetBool(L"CustomPTLimit", c.custom);
        theAppSettings.SetNumber(L"NumParsingThreads", c.parsing);
        TheDebugMonitor().ResetThreadMonitor();
        monitor.RefreshMonitor();
        EXPECT_EQ(monitor.Graph().Model().MaxValue(), c.maximum) << c.label;
        EXPECT_EQ(monitor.Graph().TopLabel(), c.label);
    }
    frame.Close();
    runner.Run();
}
