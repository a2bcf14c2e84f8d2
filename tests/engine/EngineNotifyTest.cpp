#include "engine/EngineNotify.h"

#include "tests/support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

TEST(EngineNotify, CallsReachOnlyTheRegisteredReceiver)
{
    EngineNotify::ReflectStatus(); // nobody registered: nothing happens
    {
        NotifyRecorder recorder;
        std::wstring title = L"Project status";
        EngineNotify::Popup(title, L"No more active jobs in queue.", 5000);
        title.clear(); // the receiver holds its own copy
        EngineNotify::OpenLastFile();
        EngineNotify::UpdateTitle();
        const auto popups = recorder.Popups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].title, L"Project status");
        EXPECT_EQ(popups[0].text, L"No more active jobs in queue.");
        EXPECT_EQ(popups[0].durationMs, 5000u);
        EXPECT_EQ(popups[0].kind, 0);
        EXPECT_EQ(recorder.openLastFile, 1);
        EXPECT_EQ(recorder.titles, 1);
        EXPECT_EQ(recorder.reflects, 0);
    }
    EngineNotify::OpenLastFile(); // unregistered again: must not reach the freed recorder
}

// Receivers are destroyed right after they unregister while other threads keep
// notifying; AddressSanitizer reports any call that reaches a freed receiver.
TEST(EngineNotify, UnregisteringWaitsForCallsUnderWay)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> notifiers;
    for (int i = 0; i < 4; ++i)
        notifiers.emplace_back([&] {
            while (!stop) {
                EngineNotify::ReflectStatus();
                std::this_thread::yield(); // let the unregistering writer in
            }
        });
    for (int round = 0; round < 300; ++round) {
        auto recorder = std::make_unique<NotifyRecorder>();
        while (recorder->reflects == 0) // calls are under way
            std::this_thread::yield();
        recorder.reset();
    }
    stop = true;
    for (auto& t : notifiers)
        t.join();
}
