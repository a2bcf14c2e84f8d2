#include "app/panes/C2DPushGraph.h"

#include "app/CZELK3_Window.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The sampler reads its source on another thread; the figure reaches the
// graph only through the window's own thread.
TEST(C2DPushGraph, SpeedSamplesAreReadElsewhereAndShownOnTheWindowsThread)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    auto* graph = new C2DPushGraph(&frame, wxID_ANY, wxSize(120, 40), "TestGraph");
    graph->SetRange(0, 65536);
    graph->AddLine(1, 0xFFFFFF);

    // The graph's own one-second timer may sample as well on a slow machine:
    // every read must happen off the window's thread all the same.
    std::atomic<int> reads{0};
    std::atomic<bool> readOnWindowThread{false};
    const std::thread::id windowThread = std::this_thread::get_id();
    graph->SetSpeedSource([&reads, &readOnWindowThread, windowThread] {
        ++reads;
        if (std::this_thread::get_id() == windowThread)
            readOnWindowThread = true;
        return std::uint32_t{1500};
    });
    EXPECT_TRUE(graph->IsSampling());
    std::thread timer([graph] { graph->SampleSpeed(); });
    timer.join();
    EXPECT_GE(reads, 1);
    EXPECT_TRUE(graph->Model().Lines()[0].points.empty()) << "not before the window's thread";
    runner.Pump();
    const auto& points = graph->Model().Lines()[0].points;
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), 1500);
    EXPECT_EQ(graph->BottomLabel(), L"1 KB/s");
    EXPECT_FALSE(readOnWindowThread);

    graph->SetSpeedSource({});
    EXPECT_FALSE(graph->IsSampling());
    graph->Destroy();
    frame.Close();
    runner.Run();
}
