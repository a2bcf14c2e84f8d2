#pragma once
// Kernel-style waitable objects: events with manual or automatic reset, and a
// wait for any of several objects with a time-out. A thread's message queue is
// waitable too (it is "signalled" while it holds input).
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;
constexpr int kWaitTimeout = -1;

struct Waiter;

class Waitable
{
public:
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;
    virtual ~Waitable() = default;

protected:
    Waitable() = default;

    // Called with m_lock held: true when a wait on this object is satisfied
    // now. An object that resets automatically consumes its signal here.
    virtual bool AcquireLocked() = 0;

    // Wakes every thread waiting on this object; call with m_lock held.
    void WakeWaitersLocked();

    mutable std::mutex m_lock;

private:
    friend int WaitForAny(std::span<Waitable* const> objects, std::uint32_t timeoutMs);
    std::vector<Waiter*> m_waiters;
};

// Waits until one of the objects is signalled and returns its index (the
// lowest index when several are), or kWaitTimeout. A time-out of 0 only
// tests; kInfinite never times out.
int WaitForAny(std::span<Waitable* const> objects, std::uint32_t timeoutMs);
int WaitForAny(std::initializer_list<Waitable*> objects, std::uint32_t timeoutMs);

// True when the object was signalled within the time-out.
bool WaitFor(Waitable& object, std::uint32_t timeoutMs);

class Event : public Waitable
{
public:
    enum class ResetMode { Manual, Automatic };

    explicit Event(ResetMode mode = ResetMode::Automatic, bool initiallySet = false);

    void Set();
    void Reset();
    // The state without consuming it.
    bool IsSet() const;
    bool Wait(std::uint32_t timeoutMs = kInfinite) { return WaitFor(*this, timeoutMs); }

protected:
    bool AcquireLocked() override;

private:
    const ResetMode m_mode;
    bool m_set;
};

} // namespace platform
