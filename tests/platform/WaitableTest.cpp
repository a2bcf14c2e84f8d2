/*
 * Exercises the waitable primitives and the thread message queue. It covers auto and manual reset
 * Events, WaitForAny over several events, many threads sharing one event, MessageQueue order, quit
 * code and payload ownership, the wrap-safe elapsed-time check, and WaitForObjectPumping, which
 * dispatches from the queue installed with MessageQueue::SetCurrent while it waits. Each test that
 * installs a queue sets the current queue back to nullptr at its end, so later tests start without
 * one.
 */
#include "foundation/Waits.h"
#include "platform/MessageQueue.h"
#include "platform/Waitable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace platform;

TEST(Event, AutoResetIsConsumedByOneWait)
{
    // The event is created already set. The first zero-timeout wait consumes the signal, so the
    // second wait finds it clear.
    Event e(Event::ResetMode::Automatic, true);
    EXPECT_TRUE(e.Wait(0));
    EXPECT_FALSE(e.Wait(0));
}

TEST(Event, ManualResetStaysSetUntilReset)
{
    Event e(Event::ResetMode::Manual);
    EXPECT_FALSE(e.Wait(10));
    e.Set();
    EXPECT_TRUE(e.Wait(0));
    EXPECT_TRUE(e.Wait(0));
    e.Reset();
    EXPECT_FALSE(e.IsSet());
}

TEST(Event, WaitForAnyReturnsTheSignalledIndex)
{
    Event a, b, c;
    std::thread t([&] { b.Set(); });
    // Only b is set, by the other thread, so index 1 comes back. That wait consumed b's automatic
    // signal, so the second call finds all three clear and times out after 20 ms.
    EXPECT_EQ(WaitForAny({&a, &b, &c}, kInfinite), 1);
    t.join();
    EXPECT_EQ(WaitForAny({&a, &b, &c}, 20), kWaitTimeout);
}

TEST(Event, ManyThreadsEachWakeOnce)
{
    // The manual start event holds all eight threads until they are released together.
    Event start(Event::ResetMode::Manual);
    Event token; // auto: each Set releases exactly one waiter
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            start.Wait();
            token.Wait();
            ++passed;
        });
    start.Set();
    for (int i = 0; i < 8; ++i)
        token.Set(), std::this_thread::yield();
    // Sets may coalesce while nobody waits; keep setting until all passed.
    while (passed < 8)
        token.Set(), std::this_thread::yield();
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(passed, 8);
}

TEST(MessageQueue, KeepsOrderAndDeliversQuitLast)
{
    MessageQueue q;
    q.Post(1);
    q.Post(2, 7, -3);
    q.PostQuit(5);
    ThreadMessage m;
    // Ordinary messages come out in posting order. Get returns false only when it reaches the
    // quit, and ExitCode then gives the code passed to PostQuit.
    ASSERT_TRUE(q.Get(m));
    EXPECT_EQ(m.message, 1u);
    ASSERT_TRUE(q.Get(m));
    EXPECT_EQ(m.message, 2u);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.lParam, -3);
    EXPECT_FALSE(q.Get(m));
    EXPECT_EQ(q.ExitCode(), 5);
}

TEST(MessageQueue, UndeliveredPayloadsAreFreed)
{
    // The shared counter goes up when a payload is built and down when it is destroyed, so alive
    // counts the payloads that still exist.
    struct Counted : MessagePayload
    {
        explicit Counted(int& n) : n(n) { ++n; }
        ~Counted() override { --n; }
        int& n;
    };
    int alive = 0;
    {
        MessageQueue q;
        q.Post(1345, 0, 0, std::make_unique<Counted>(alive));
        EXPECT_EQ(alive, 1);
    }
    // The queue is destroyed with its message undelivered and must destroy that message's payload
    // with it.
    EXPECT_EQ(alive, 0);
}

TEST(Waits, TimeElapsedAcrossWrapAround)
{
    // Counted modulo 2^32, now minus start is 100 + 50 = 150 ms. So 150 exceeds an interval of
    // 149, while an interval of 150 has not yet been exceeded.
    const std::uint32_t start = 0xFFFFFFFFu - 99; // 100 ms before the wrap
    const std::uint32_t now = 50;                  // 50 ms after it
    EXPECT_TRUE(HasTimeElapsed(start, 149, now));
    EXPECT_FALSE(HasTimeElapsed(start, 150, now));
}

TEST(Waits, PumpingWaitDispatchesOwnQueueUntilSignalled)
{
    MessageQueue q;
    MessageQueue::SetCurrent(&q);
    Event done;
    int handled = 0;
    q.SetDispatcher([&](ThreadMessage& m) {
        ++handled;
        if (m.message == 2)
            done.Set();
    });
    q.Post(1);
    q.Post(2);
    q.Post(3);
    // Messages 1 and 2 are dispatched. Message 2 sets done, and the wait returns before message 3
    // is looked at.
    EXPECT_TRUE(WaitForObjectPumping(done, 0, 500));
    EXPECT_EQ(handled, 2); // stops right after the message that set it
    MessageQueue::SetCurrent(nullptr);
}

TEST(Waits, SignalledObjectReturnsWithoutDispatching)
{
    MessageQueue q;
    MessageQueue::SetCurrent(&q);
    int handled = 0;
    q.SetDispatcher([&](ThreadMessage&) { ++handled; });
    q.Post(1);
    Event e(Event::ResetMode::Manual, true);
    // The object is already set, so the wait returns at once and no queued message is dispatched.
    EXPECT_TRUE(WaitForObjectPumping(e, 0, 500));
    EXPECT_EQ(handled, 0);
    MessageQueue::SetCurrent(nullptr);
}

TEST(Waits, PendingQuitDoesNotSpin)
{
    MessageQueue q;
    MessageQueue::SetCurrent(&q);
    q.PostQuit(0);
    Event e;
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        e.Set();
    });
    // A quit already sits in the queue, yet the wait still blocks until the event is set 30 ms
    // later, and it leaves the quit posted.
    EXPECT_TRUE(WaitForObjectPumping(e, 0, 500));
    t.join();
    EXPECT_TRUE(q.IsQuitPosted());
    MessageQueue::SetCurrent(nullptr);
}
