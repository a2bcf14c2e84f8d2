/*
 * Tests CZelkEventsManager, whose events, raised from any thread, are handled one at a time by
 * OnEvent on the object's own thread. Probe writes each handler entry, with its thread ids, to a
 * Log under the Log's lock, and counts the handlers running at once to detect overlap. Its
 * handlers wait on a gate, answer false, release the object, raise events to themselves or wait
 * while pumping. The Log lives outside the probe so a test can still read it after the probe
 * deletes itself. The tests cover ordering, events raised in a constructor, a false answer ending
 * the thread, self-deletion, deletion by the owning thread, and release joining the thread.
 */
#include "engine/CZelkEventsManager.h"
#include "foundation/Waits.h"
#include "platform/Waitable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using platform::Event;

namespace {

enum : std::uint32_t
{
    kPlain = 1,
    kGate,      // waits for the test to open the gate
    kFalse,     // answers false
    kRelease,   // the object ends itself
    kRaiseSelf, // raises kPlain to itself
    kPump,      // raises kSetFlag to itself and waits pumping for it
    kSetFlag,
    // kAfter is never raised as an event; it is only written to the log by After.
    kAfter = 100, // written when a kRaiseSelf or kPump handler is about to return
};

struct Entry
{
    std::uint32_t type;
    std::int32_t value;
    std::thread::id thread;
    // Lets TaskGoesAway check in /proc that the handler thread is gone after the join.
    pid_t task; // the kernel's id of the handling thread
};

// What the probe saw; outlives the probe, which may delete itself.
struct Log
{
    std::mutex lock;
    std::vector<Entry> entries;
    // running counts the handlers currently inside OnEvent. overlapped latches true if any handler
    // begins while another is still running.
    int running = 0;
    bool overlapped = false;
    // The events are manual-reset, so once set they stay set for every later Wait.
    Event gate{Event::ResetMode::Manual};
    Event flag{Event::ResetMode::Manual};
    Event after{Event::ResetMode::Manual};
    std::thread::id destroyedOn;

    std::vector<std::uint32_t> Types()
    {
        std::scoped_lock guard(lock);
        std::vector<std::uint32_t> types;
        for (const Entry& e : entries)
            types.push_back(e.type);
        return types;
    }
};

class Probe : public CZelkEventsManager
{
public:
    Probe(CreateKey key, Log& log) : CZelkEventsManager(key), m_log(log) {}
    ~Probe() override { m_log.destroyedOn = std::this_thread::get_id(); }

    // Handle's answer is returned unchanged; a false answer ends the object's thread, as
    // FalseAnswerEndsTheThreadAndDropsWhatFollows checks.
    bool OnEvent(std::uint32_t type, std::int32_t value) override
    {
        Enter(type, value);
        bool answer = Handle(type);
        std::scoped_lock guard(m_log.lock);
        --m_log.running;
        return answer;
    }

private:
    void Enter(std::uint32_t type, std::int32_t value)
    {
        std::scoped_lock guard(m_log.lock);
        m_log.overlapped = m_log.overlapped || m_log.running > 0;
        ++m_log.running;
        m_log.entries.push_back({type, value, std::this_thread::get_id(), gettid()});
    }

    bool Handle(std::uint32_t type)
    {
        switch (type) {
        case kGate:
            m_log.gate.Wait();
            return true;
        case kFalse:
            return false;
        case kRelease:
            Release();
            m_afterRelease = 1; // still ours until this handler returns
            return true;
        case kRaiseSelf:
            RaiseEvent(kPlain, 0);
            // The self-raised kPlain is queued behind the current event, so kAfter is logged
            // before it, giving {kRaiseSelf, kAfter, kPlain}.
            return After();
        case kPump:
            RaiseEvent(kSetFlag, 0);
            // The pumping wait handles the queued kSetFlag, which sets the flag, so kSetFlag is
            // logged before kAfter.
            WaitForObjectPumping(m_log.flag);
            return After();
        case kSetFlag:
            m_log.flag.Set();
            return true;
        default:
            return true;
        }
    }

    // kAfter gets its own log entry and leaves running straight away, so the outer handler's
    // decrement in OnEvent still balances its own Enter.
    bool After()
    {
        Enter(kAfter, 0);
        std::scoped_lock guard(m_log.lock);
        --m_log.running;
        m_log.after.Set();
        return true;
    }

    Log& m_log;
    int m_afterRelease = 0;
};

// Raises an event from its constructor, before its own members are set.
class EarlyRaiser : public CZelkEventsManager
{
public:
    EarlyRaiser(CreateKey key, Event& handled) : CZelkEventsManager(key), m_handled(handled)
    {
        RaiseEvent(kPlain, 0);
        // m_sawReady can only be true if the handler runs after the constructor has finished.
        m_ready = true;
    }

    bool OnEvent(std::uint32_t, std::int32_t) override
    {
        m_sawReady = m_ready;
        m_handled.Set();
        return true;
    }

    bool m_sawReady = false;

private:
    Event& m_handled;
    bool m_ready = false;
};

bool TaskExists(pid_t task)
{
    return std::filesystem::exists("/proc/self/task/" + std::to_string(task));
}

// A joined thread may linger a moment in /proc while the kernel reaps it.
bool TaskGoesAway(pid_t task)
{
    // Yields up to a million times before giving a final answer.
    for (int i = 0; i < 1000000 && TaskExists(task); ++i)
        std::this_thread::yield();
    return !TaskExists(task);
}

} // namespace

TEST(CZelkEventsManager, EventsFromSeveralSendersKeepTheirOrderOnTheObjectsThread)
{
    constexpr int kSenders = 4, kEach = 200;
    Log log;
    auto probe = CZelkEventsManager::Create<Probe>(log);
    std::vector<std::thread> senders;
    std::vector<std::thread::id> senderIds;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i)
                ASSERT_TRUE(probe->RaiseEvent(1000 + s, i));
        });
        senderIds.push_back(senders.back().get_id());
    }
    for (auto& t : senders)
        t.join();
    Event last;
    // The value -1 marks the closing event, which the order check skips. Because order is kept,
    // `last` being set means every earlier event has been handled.
    ASSERT_TRUE(probe->RaiseEvent(kPlain, -1, &last));
    last.Wait();

    std::scoped_lock guard(log.lock);
    ASSERT_EQ(log.entries.size(), std::size_t(kSenders * kEach + 1));
    EXPECT_FALSE(log.overlapped);
    // next[type] starts at 0, so each sender's values must appear as 0, 1, 2 and so on.
    std::map<std::uint32_t, int> next;
    const std::thread::id handler = log.entries.front().thread;
    for (const Entry& e : log.entries) {
        EXPECT_EQ(e.thread, handler);
        if (e.value >= 0) {
            EXPECT_EQ(e.value, next[e.type]++) << "sender " << e.type;
        }
    }
    EXPECT_NE(handler, std::this_thread::get_id());
    for (const auto& id : senderIds)
        EXPECT_NE(handler, id);
}

TEST(CZelkEventsManager, ConstructorEventsWaitUntilTheObjectIsBuilt)
{
    Event handled;
    auto early = CZelkEventsManager::Create<EarlyRaiser>(handled);
    handled.Wait();
    EXPECT_TRUE(early->m_sawReady);
}

TEST(CZelkEventsManager, SelfRaisedEventRunsAfterTheCurrentOneUnlessAWaitPumps)
{
    const struct
    {
        std::uint32_t first;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {kRaiseSelf, {kRaiseSelf, kAfter, kPlain}},
        {kPump, {kPump, kSetFlag, kAfter}},
    };
    for (const auto& c : cases) {
        Log log;
        auto probe = CZelkEventsManager::Create<Probe>(log);
        Event done;
        probe->RaiseEvent(c.first, 0);
        // Waiting for After ensures the first event is fully handled before the closing kPlain is
        // raised.
        log.after.Wait();
        probe->RaiseEvent(kPlain, 1, &done);
        done.Wait();
        auto types = log.Types();
        types.pop_back(); // the closing kPlain
        EXPECT_EQ(types, c.expected) << "first event " << c.first;
    }
}

TEST(CZelkEventsManager, FalseAnswerEndsTheThreadAndDropsWhatFollows)
{
    Log log;
    auto probe = CZelkEventsManager::Create<Probe>(log);
    Event ended, droppedDone;
    // The gate holds the thread, so kFalse and the kPlain behind it are both queued before either
    // is handled.
    probe->RaiseEvent(kGate, 0);
    probe->RaiseEvent(kFalse, 0);
    probe->RaiseEvent(kPlain, 0, &droppedDone);
    probe->SetEndEvent(&ended);
    log.gate.Set();
    ended.Wait();
    EXPECT_TRUE(droppedDone.IsSet()); // its record was freed unhandled
    // Once the thread has ended, raising an event fails.
    EXPECT_FALSE(probe->RaiseEvent(kPlain, 0));
    EXPECT_EQ(log.Types(), (std::vector<std::uint32_t>{kGate, kFalse}));
}

TEST(CZelkEventsManager, SelfDeletionDropsEventsQueuedBehindIt)
{
    Log log;
    Event ended, droppedDone;
    // HandToOwnThread gives ownership to the object's thread and returns the raw pointer, so only
    // the thread deletes the object.
    Probe* probe = CZelkEventsManager::HandToOwnThread(CZelkEventsManager::Create<Probe>(log));
    ASSERT_NE(probe, nullptr);
    probe->SetEndEvent(&ended);
    probe->RaiseEvent(kGate, 0);
    probe->RaiseEvent(kRelease, 0);
    // These twenty-one events, the last with done-event droppedDone, sit behind kRelease and are
    // expected to be dropped unhandled.
    for (int i = 0; i < 20; ++i)
        probe->RaiseEvent(kPlain, i);
    probe->RaiseEvent(kPlain, 99, &droppedDone);
    log.gate.Set();
    ended.Wait();
    EXPECT_TRUE(droppedDone.IsSet());
    EXPECT_EQ(log.Types(), (std::vector<std::uint32_t>{kGate, kRelease}));
    EXPECT_EQ(log.destroyedOn, log.entries.front().thread);
}

TEST(CZelkEventsManager, ThreadDeletesTheObjectItOwnsWhenItEndsOtherwise)
{
    Log log;
    Event ended;
    Probe* probe = CZelkEventsManager::HandToOwnThread(CZelkEventsManager::Create<Probe>(log));
    ASSERT_NE(probe, nullptr);
    probe->SetEndEvent(&ended);
    probe->RaiseEvent(kFalse, 0);
    ended.Wait();
    EXPECT_EQ(log.destroyedOn, log.entries.front().thread);
}

TEST(CZelkEventsManager, ReleaseHandlesQueuedEventsThenJoinsTheThread)
{
    Log log;
    Event ended, started;
    auto probe = CZelkEventsManager::Create<Probe>(log);
    probe->SetEndEvent(&ended);
    // Waiting on started means the thread is running and its kernel task id is already logged.
    probe->RaiseEvent(kPlain, -1, &started);
    started.Wait();
    const pid_t task = log.entries.front().task;
    probe->RaiseEvent(kGate, 0);
    for (int i = 0; i < 5; ++i)
        probe->RaiseEvent(kPlain, i);
    EXPECT_TRUE(TaskExists(task));
    // The gate is opened from another thread because reset blocks this one until the gate handler
    // returns.
    std::thread opener([&] { log.gate.Set(); });
    probe.reset(); // waits for the gate, the queued events and the thread
    opener.join();
    EXPECT_TRUE(ended.IsSet());
    // Seven entries: the first kPlain, kGate and the five kPlain events queued behind it.
    EXPECT_EQ(log.Types().size(), 7u);
    EXPECT_TRUE(TaskGoesAway(task));
}
