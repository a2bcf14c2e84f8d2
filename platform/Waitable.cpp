/*
 * Lets a thread wait until any of several waitable objects is signalled. WaitForAny tests each
 * object under its own lock and, on failure, puts a Waiter on its own stack into that object's
 * list. It then sleeps on the Waiter's condition variable until a signal or the deadline, takes
 * itself off every list it joined, and tests again. Event::Set wakes every listed waiter, and the
 * first waiter whose test succeeds consumes an automatic event, so the others go back to sleep.
 */
#include "platform/Waitable.h"

#include <algorithm>
#include <chrono>

namespace platform {

struct Waiter
{
    std::mutex mutex;
    std::condition_variable cv;
    // Set under the waiter's mutex before the notify, so a wake that comes before the wait starts
    // is not lost.
    bool woken = false;
};

void Waitable::WakeWaitersLocked()
{
    for (Waiter* w : m_waiters) {
        {
            std::scoped_lock lock(w->mutex);
            w->woken = true;
        }
        w->cv.notify_one();
    }
}

namespace {

// Tries each object in order; returns the first index acquired or -1. When
// waiter is given, it is registered on every object tried without success.
int TryAll(std::span<Waitable* const> objects, Waiter* waiter, std::size_t& registered,
           bool (*acquire)(Waitable*, Waiter*))
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (acquire(objects[i], waiter))
            return static_cast<int>(i);
        if (waiter)
            registered = i + 1;
    }
    return -1;
}

} // namespace

int WaitForAny(std::span<Waitable* const> objects, std::uint32_t timeoutMs)
{
    using clock = std::chrono::steady_clock;
    const bool infinite = timeoutMs == kInfinite;
    const auto deadline = clock::now() + std::chrono::milliseconds(infinite ? 0 : timeoutMs);

    // The test and the registration happen under the same object lock, so a Set in between still
    // finds the waiter.
    auto acquire = [](Waitable* obj, Waiter* w) {
        std::scoped_lock lock(obj->m_lock);
        if (obj->AcquireLocked())
            return true;
        if (w)
            obj->m_waiters.push_back(w);
        return false;
    };
    auto unregister = [&](Waiter& w, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            std::scoped_lock lock(objects[i]->m_lock);
            auto& list = objects[i]->m_waiters;
            list.erase(std::remove(list.begin(), list.end(), &w), list.end());
        }
    };

    std::size_t none = 0;
    if (timeoutMs == 0)
        return std::max(TryAll(objects, nullptr, none, acquire), kWaitTimeout);

    Waiter waiter;
    for (;;) {
        std::size_t registered = 0;
        int index = TryAll(objects, &waiter, registered, acquire);
        if (index < 0) {
            std::unique_lock lock(waiter.mutex);
            if (infinite)
                waiter.cv.wait(lock, [&] { return waiter.woken; });
            else
                waiter.cv.wait_until(lock, deadline, [&] { return waiter.woken; });
            waiter.woken = false;
        }
        unregister(waiter, registered);
        if (index >= 0)
            return index;
        if (!infinite && clock::now() >= deadline)
            return std::max(TryAll(objects, nullptr, none, acquire), kWaitTimeout);
    }
}

int WaitForAny(std::initializer_list<Waitable*> objects, std::uint32_t timeoutMs)
{
    return WaitForAny(std::span<Waitable* const>(objects.begin(), objects.size()), timeoutMs);
}

bool WaitFor(Waitable& object, std::uint32_t timeoutMs)
{
    return WaitForAny({&object}, timeoutMs) == 0;
}

Event::Event(ResetMode mode, bool initiallySet) : m_mode(mode), m_set(initiallySet) {}

void Event::Set()
{
    std::scoped_lock lock(m_lock);
    m_set = true;
    WakeWaitersLocked();
}

void Event::Reset()
{
    std::scoped_lock lock(m_lock);
    m_set = false;
}

bool Event::IsSet() const
{
    std::scoped_lock lock(m_lock);
    return m_set;
}

bool Event::AcquireLocked()
{
    if (!m_set)
        return false;
    if (m_mode == ResetMode::Automatic)
        m_set = false;
    return true;
}

} // namespace platform
