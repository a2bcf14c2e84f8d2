#pragma once
// The download bandwidth limit of all download slots together. Every chunk a
// download receives goes into one shared backlog, which drains at the
// limit's rate (limit bytes per period; 0 = unlimited). A download whose
// chunk leaves the backlog above one period's allowance waits, on its own
// download thread, until enough has drained. The limit is either fixed (the
// level "CurrentLimit" names) or follows the week schedule hour by hour. The
// same object counts the bytes that drained, for the speed graph.
//
// The engine owns the one instance (TheBandwidthLimit()); the GUI reads it on
// its timers and sets the limit level the user picks.
//
// Threads: AddBytes and WaitForBandwidth run on the download threads at
// once; GetTransferredBytes on the speed graph's timer; SetLimit and
// LoadSchedule on the UI and core threads. A waiting thread holds no lock;
// it is woken when enough has drained, when the limit changes, and when its
// own stop token asks it to stop.
#include "engine/BandwidthSchedule.h"
#include "foundation/CSectionDebug.h"
#include "platform/Tick.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

class BANDWIDTH_LIMIT
{
public:
    static constexpr std::uint32_t kDefaultPeriod = 1000;
    using TickSource = std::uint32_t (*)();

    // Unlimited, counting off, then LoadSchedule. tick: the millisecond tick
    // counter; tests pass their own.
    explicit BANDWIDTH_LIMIT(TickSource tick = platform::TickCount);
    BANDWIDTH_LIMIT(const BANDWIDTH_LIMIT&) = delete;
    BANDWIDTH_LIMIT& operator=(const BANDWIDTH_LIMIT&) = delete;

    // A level in KB per second as bytes per second: 0 (no limit) for 0 or
    // less, at most the largest limit; never wraps.
    static std::uint32_t KilobytesToBytes(std::int64_t kilobytes);

    // A fixed limit: bytes per period (0 unlimited; a period of 0 counts as
    // kDefaultPeriod). Empties the backlog and the transferred count, ends
    // schedule mode and releases every waiting download at once.
    void SetLimit(std::uint32_t limit, std::uint32_t period);
    // Drained bytes count as transferred only while counting is on.
    void SetCounting(bool on);

    // Re-reads "SchedulerItems" and the three levels ("HighLimit",
    // "NormalLimit", "LowLimit" in KB per second), then returns to the mode
    // "UseScheduler" asks for. At construction and each run start.
    void LoadSchedule();
    // On: the schedule sets the limit of the current hour at once and on
    // every ApplySchedule. Off: the level of "CurrentLimit" (1 high, 2
    // normal, 3 low, else unlimited).
    void SetSchedulerMode(bool on);
    // In schedule mode, the limit of the current local hour (or of `when`)
    // replaces a different limit; otherwise nothing.
    void ApplySchedule();
    void ApplySchedule(BandwidthSchedule::WeekHour when);

    // A download received count bytes: reported to the monitor hub and added
    // to the backlog.
    void AddBytes(std::uint32_t count);
    // Returns once the backlog is within one period's allowance (at once when
    // unlimited), or when stop is requested.
    void WaitForBandwidth(std::stop_token stop = {});
    // Lets the time since the last drain drain the backlog.
    void Drain();
    // Drains, then answers the bytes that drained since the last call, at
    // most one period's allowance while a limit is set (the rest is kept for
    // the next call); then applies the schedule. The speed graph calls it
    // once a second.
    std::uint32_t GetTransferredBytes();

    std::uint32_t GetLimit() const;
    std::uint32_t GetPeriod() const;
    bool IsSchedulerOn() const;

private:
    // The callers hold m_cBWL.
    void SetLimitLocked(std::uint32_t limit, std::uint32_t period);
    void DrainLocked();
    bool MustWaitLocked() const { return m_limit != 0 && m_backlog > m_limit; }
    std::uint32_t MillisecondsToAllowanceLocked() const;

    const TickSource m_tick;
    // Guards the backlog, the last tick, the limit, the period and the schedule.
    mutable CSectionDebug m_cBWL{L"BANDWIDTH_LIMIT::m_cBWL"};
    // Guards the transferred count; taken inside m_cBWL or alone.
    mutable std::mutex m_counterLock;
    std::condition_variable_any m_released;

    std::uint64_t m_backlog = 0;
    std::uint32_t m_lastTick = 0;
    // limit x milliseconds drained since the last tick but short of a whole
    // byte per period, so frequent drains never round the rate up.
    std::uint64_t m_drainRest = 0;
    std::uint32_t m_period = kDefaultPeriod;
    std::uint32_t m_limit = 0;
    std::uint64_t m_transferred = 0;
    bool m_counting = false;
    bool m_schedulerOn = false;
    bool m_drainerWaiting = false; // one waiter sleeps until the allowance is due
    BandwidthSchedule m_schedule;
};

// The program's limiter, built on first use.
BANDWIDTH_LIMIT& TheBandwidthLimit();
