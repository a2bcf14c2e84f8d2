#include "platform/TimerQueue.h"

#include <system_error>

namespace platform {

TimerQueue::TimerQueue()
{
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: Create answers kNoTimer from now on.
    }
}

TimerQueue::~TimerQueue()
{
    {
        std::scoped_lock lock(m_lock);
        m_stop = true;
        m_timers.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

TimerQueue& TimerQueue::Default()
{
    static TimerQueue* const queue = new TimerQueue;
    return *queue;
}

TimerQueue::TimerId TimerQueue::Create(std::uint32_t dueMs, std::uint32_t periodMs,
                                       Callback callback)
{
    if (!callback || !m_thread.joinable())
        return kNoTimer;
    TimerId id;
    {
        std::scoped_lock lock(m_lock);
        id = m_nextId++;
        m_timers[id] =
            Timer{Clock::now() + std::chrono::milliseconds(dueMs), periodMs, std::move(callback)};
    }
    m_wake.notify_all();
    return id;
}

bool TimerQueue::Cancel(TimerId timer, bool waitForCallback)
{
    std::unique_lock lock(m_lock);
    const bool active = m_timers.erase(timer) > 0;
    // The timer thread itself cannot wait for its own callback.
    if (waitForCallback && std::this_thread::get_id() != m_thread.get_id())
        m_idle.wait(lock, [&] { return m_running != timer; });
    return active;
}

bool TimerQueue::IsActive(TimerId timer) const
{
    std::scoped_lock lock(m_lock);
    return m_timers.count(timer) > 0;
}

std::map<TimerQueue::TimerId, TimerQueue::Timer>::iterator TimerQueue::Earliest()
{
    auto earliest = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (earliest == m_timers.end() || it->second.due < earliest->second.due)
            earliest = it;
    return earliest;
}

void TimerQueue::Run()
{
    std::unique_lock lock(m_lock);
    while (!m_stop) {
        const auto next = Earliest();
        if (next == m_timers.end()) {
            m_wake.wait(lock);
            continue;
        }
        // A copy: a cancel during the wait erases the timer.
        const Clock::time_point due = next->second.due;
        if (Clock::now() < due)
            m_wake.wait_until(lock, due);
        else
            RunCallback(lock, next->first);
    }
}

// Runs one due timer's callback without the lock, then reschedules or drops it.
void TimerQueue::RunCallback(std::unique_lock<std::mutex>& lock, TimerId id)
{
    Timer& timer = m_timers[id];
    const Clock::time_point due = timer.due;
    m_running = id;
    {
        Callback callback = timer.callback;
        lock.unlock();
        try {
            callback();
        } catch (...) {
            // A callback only posts; a failure there must not end the queue.
        }
    }
    lock.lock();
    m_running = kNoTimer;
    const auto it = m_timers.find(id); // the callback may have cancelled it
    if (it != m_timers.end()) {
        if (it->second.periodMs == 0) {
            m_timers.erase(it);
        } else {
            // Late callbacks do not fire in a burst to catch up.
            const auto now = Clock::now();
            it->second.due = due + std::chrono::milliseconds(it->second.periodMs);
            if (it->second.due <= now)
                it->second.due = now + std::chrono::milliseconds(it->second.periodMs);
        }
    }
    m_idle.notify_all();
}

} // namespace platform
