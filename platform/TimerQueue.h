#pragma once
// A timer-queue thread: one-shot and periodic timers whose callbacks run one at
// a time on that thread.
//
// Callbacks must be short: they only post a message or an event, or sample
// counters. They never wait for another thread's work.
//
// Create, Cancel and IsActive may be called from any thread, including from a
// callback. Cancel with waitForCallback blocks until a running callback of that
// timer has returned: never call it while holding a lock that the callback
// takes, or the two threads wait for each other. From inside the timer's own
// callback it returns at once.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

class TimerQueue
{
public:
    using TimerId = std::uint64_t;
    using Callback = std::function<void()>;
    static constexpr TimerId kNoTimer = 0;

    TimerQueue();
    // Drops every timer, lets a running callback finish and joins the thread.
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // A timer first due after dueMs, then every periodMs (0: fires once).
    // kNoTimer when there is no timer thread or no callback.
    TimerId Create(std::uint32_t dueMs, std::uint32_t periodMs, Callback callback);

    // Removes the timer so that it never fires again; true when it was still
    // active. With waitForCallback, also waits for its running callback.
    bool Cancel(TimerId timer, bool waitForCallback);

    // True from creation until the timer is cancelled or, for a one-shot
    // timer, until its callback has returned.
    bool IsActive(TimerId timer) const;

    // The process's shared timer queue. It is never destroyed, so owners that
    // go at exit can still cancel their timers.
    static TimerQueue& Default();

private:
    using Clock = std::chrono::steady_clock;

    struct Timer
    {
        Clock::time_point due;
        std::uint32_t periodMs = 0;
        Callback callback;
    };

    void Run();
    std::map<TimerId, Timer>::iterator Earliest();
    void RunCallback(std::unique_lock<std::mutex>& lock, TimerId id);

    mutable std::mutex m_lock;
    std::condition_variable m_wake; // a timer was added or the queue stops
    std::condition_variable m_idle; // a callback returned
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    TimerId m_running = kNoTimer;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace platform
