#include "platform/TimerQueue.h"
#include "platform/Waitable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace platform;

namespace {

// Timers fire in due order on the one timer thread, so once a later marker has
// fired, an earlier timer had every chance to fire again.
void WaitForMarker(TimerQueue& queue, std::uint32_t dueMs)
{
    Event fired;
    ASSERT_NE(queue.Create(dueMs, 0, [&] { fired.Set(); }), TimerQueue::kNoTimer);
    fired.Wait();
}

} // namespace

TEST(TimerQueue, OneShotFiresOnceAndIsThenGone)
{
    TimerQueue queue;
    std::atomic<int> calls{0};
    Event fired;
    const auto timer = queue.Create(5, 0, [&] {
        ++calls;
        fired.Set();
    });
    ASSERT_NE(timer, TimerQueue::kNoTimer);
    fired.Wait();
    WaitForMarker(queue, 30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(queue.IsActive(timer));
    EXPECT_FALSE(queue.Cancel(timer, true));
}

TEST(TimerQueue, PeriodicFiresUntilCancelled)
{
    TimerQueue queue;
    std::atomic<int> calls{0};
    Event third;
    const auto timer = queue.Create(1, 2, [&] {
        if (++calls == 3)
            third.Set();
    });
    third.Wait();
    EXPECT_TRUE(queue.Cancel(timer, true));
    const int afterCancel = calls;
    WaitForMarker(queue, 20);
    EXPECT_EQ(calls, afterCancel);
    EXPECT_FALSE(queue.IsActive(timer));
}

TEST(TimerQueue, CancelWaitsForTheRunningCallback)
{
    TimerQueue queue;
    Event entered;
    std::atomic<bool> finished{false};
    TimerQueue::TimerId timer = TimerQueue::kNoTimer;
    std::atomic<bool> created{false};
    timer = queue.Create(1, 1000, [&] {
        while (!created)
            std::this_thread::yield();
        entered.Set();
        // Runs on until the cancel has been made, so the cancel finds it running.
        while (queue.IsActive(timer))
            std::this_thread::yield();
        finished = true;
    });
    created = true;
    entered.Wait();
    EXPECT_TRUE(queue.Cancel(timer, true));
    EXPECT_TRUE(finished);
}

TEST(TimerQueue, CallbackMayCancelItsOwnTimer)
{
    TimerQueue queue;
    std::atomic<int> calls{0};
    std::atomic<TimerQueue::TimerId> self{TimerQueue::kNoTimer};
    Event cancelled;
    self = queue.Create(1, 1, [&] {
        while (self == TimerQueue::kNoTimer)
            std::this_thread::yield();
        if (++calls == 2) {
            queue.Cancel(self, true); // must not wait for itself
            cancelled.Set();
        }
    });
    cancelled.Wait();
    WaitForMarker(queue, 20);
    EXPECT_EQ(calls, 2);
}
