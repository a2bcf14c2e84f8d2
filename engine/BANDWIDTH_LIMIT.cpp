#include "engine/BANDWIDTH_LIMIT.h"

#include "engine/CDebugMonitor.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

// Settings levels are KB per second; the limiter counts bytes.
std::uint32_t KilobytesSetting(const wchar_t* name)
{
    return BANDWIDTH_LIMIT::KilobytesToBytes(theAppSettings.GetNumber(name));
}

std::uint32_t CurrentLevel()
{
    switch (theAppSettings.GetNumber(L"CurrentLimit")) {
    case 1:
        return KilobytesSetting(L"HighLimit");
    case 2:
        return KilobytesSetting(L"NormalLimit");
    case 3:
        return KilobytesSetting(L"LowLimit");
    default:
        return 0;
    }
}

} // namespace

std::uint32_t BANDWIDTH_LIMIT::KilobytesToBytes(std::int64_t kilobytes)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(kilobytes * 1024, 0, kLargest));
}

BANDWIDTH_LIMIT::BANDWIDTH_LIMIT(TickSource tick) : m_tick(tick), m_lastTick(tick())
{
    LoadSchedule();
}

void BANDWIDTH_LIMIT::SetLimit(std::uint32_t limit, std::uint32_t period)
{
    std::scoped_lock lock(m_cBWL);
    SetLimitLocked(limit, period);
}

void BANDWIDTH_LIMIT::SetLimitLocked(std::uint32_t limit, std::uint32_t period)
{
    {
        std::scoped_lock counter(m_counterLock);
        m_transferred = 0;
    }
    m_period = period ? period : kDefaultPeriod;
    m_limit = limit;
    m_lastTick = m_tick();
    m_backlog = 0;
    m_drainRest = 0;
    m_schedulerOn = false;
    m_released.notify_all();
}

void BANDWIDTH_LIMIT::SetCounting(bool on)
{
    std::scoped_lock lock(m_cBWL);
    m_counting = on;
}

void BANDWIDTH_LIMIT::LoadSchedule()
{
    const BandwidthSchedule::Levels levels{KilobytesSetting(L"HighLimit"),
                                           KilobytesSetting(L"NormalLimit"),
                                           KilobytesSetting(L"LowLimit")};
    const BandwidthSchedule schedule(theAppSettings.GetString(L"SchedulerItems"), levels);
    {
        std::scoped_lock lock(m_cBWL);
        m_schedule = schedule;
    }
    SetSchedulerMode(theAppSettings.GetBool(L"UseScheduler"));
}

void BANDWIDTH_LIMIT::SetSchedulerMode(bool on)
{
    std::scoped_lock lock(m_cBWL);
    if (!on) {
        SetLimitLocked(CurrentLevel(), m_period);
        return;
    }
    m_schedulerOn = true;
    // At once, so a run starts at its hour's limit even when no speed graph
    // samples the limiter.
    ApplySchedule();
}

void BANDWIDTH_LIMIT::ApplySchedule()
{
    ApplySchedule(BandwidthSchedule::Now());
}

void BANDWIDTH_LIMIT::ApplySchedule(BandwidthSchedule::WeekHour when)
{
    std::scoped_lock lock(m_cBWL);
    if (!m_schedulerOn)
        return;
    const std::uint32_t limit = m_schedule.LimitAt(when.day, when.hour);
    if (limit == m_limit)
        return;
    SetLimitLocked(limit, m_period);
    m_schedulerOn = true;
}

void BANDWIDTH_LIMIT::AddBytes(std::uint32_t count)
{
    TheDebugMonitor().AddReceivedBytes(count);
    std::scoped_lock lock(m_cBWL);
    // What the time so far allowed goes first: time without bytes is never
    // credited to bytes that come after it.
    DrainLocked();
    m_backlog += count;
}

void BANDWIDTH_LIMIT::WaitForBandwidth(std::stop_token stop)
{
    std::unique_lock lock(m_cBWL);
    bool waited = false;
    while (MustWaitLocked() && !stop.stop_requested()) {
        DrainLocked();
        if (!MustWaitLocked())
            break;
        // One waiter, the drainer, sleeps only until the backlog should be
        // within the allowance and drains then; the others sleep until there
        // is room or the drainer's place is free, at most a period. Fifty
        // downloads all polling that moment would keep the processors busy
        // with nothing but wake-ups.
        if (!m_drainerWaiting) {
            m_drainerWaiting = true;
            m_released.wait_for(lock, stop,
                                std::chrono::milliseconds(MillisecondsToAllowanceLocked()),
                                [this] { return !MustWaitLocked(); });
            m_drainerWaiting = false;
        } else {
            m_released.wait_for(lock, stop, std::chrono::milliseconds(m_period),
                                [this] { return !MustWaitLocked() || !m_drainerWaiting; });
        }
        waited = true;
    }
    // The next waiter goes as well while room is left, or takes the
    // drainer's place.
    if (waited)
        m_released.notify_one();
}

// How long until the backlog would be down to the allowance, at most one
// period: so each waiter drains at least once a period.
std::uint32_t BANDWIDTH_LIMIT::MillisecondsToAllowanceLocked() const
{
    const std::uint64_t excess = m_backlog - m_limit;
    const std::uint64_t ms = (excess * m_period + m_limit - 1) / m_limit;
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(ms, 1, m_period));
}

void BANDWIDTH_LIMIT::Drain()
{
    std::scoped_lock lock(m_cBWL);
    DrainLocked();
}

void BANDWIDTH_LIMIT::DrainLocked()
{
    const std::uint32_t now = m_tick();
    // Unsigned 32-bit distance: right across the tick counter's wrap.
    const std::uint64_t elapsed = platform::TicksSince(m_lastTick, now);
    m_lastTick = now;
    if (m_backlog == 0) {
        // Idle: the allowance is full and nothing more builds up.
        m_drainRest = 0;
        return;
    }
    std::uint64_t amount = m_backlog;
    if (m_limit != 0) {
        const std::uint64_t owed = std::uint64_t{m_limit} * elapsed + m_drainRest;
        amount = owed / m_period;
        m_drainRest = owed % m_period;
    }
    if (amount == 0)
        return;
    amount = std::min(amount, m_backlog);
    m_backlog -= amount;
    if (m_backlog == 0)
        m_drainRest = 0;
    if (m_counting) {
        std::scoped_lock counter(m_counterLock);
        m_transferred += amount;
    }
    // A waiter goes only once the backlog is within the allowance, and wakes
    // the next itself while room is left.
    if (!MustWaitLocked())
        m_released.notify_one();
}

std::uint32_t BANDWIDTH_LIMIT::GetTransferredBytes()
{
    std::uint64_t result = 0;
    {
        std::scoped_lock lock(m_cBWL);
        // Under a limit too: bytes of downloads that never had to wait would
        // otherwise show only once the backlog filled up to the allowance.
        DrainLocked();
        std::scoped_lock counter(m_counterLock);
        const std::uint64_t most = m_limit != 0 ? m_limit : UINT32_MAX;
        result = std::min(m_transferred, most);
        m_transferred -= result;
    }
    ApplySchedule();
    return static_cast<std::uint32_t>(result);
}

std::uint32_t BANDWIDTH_LIMIT::GetLimit() const
{
    std::scoped_lock lock(m_cBWL);
    return m_limit;
}

std::uint32_t BANDWIDTH_LIMIT::GetPeriod() const
{
    std::scoped_lock lock(m_cBWL);
    return m_period;
}

bool BANDWIDTH_LIMIT::IsSchedulerOn() const
{
    std::scoped_lock lock(m_cBWL);
    return m_schedulerOn;
}

BANDWIDTH_LIMIT& TheBandwidthLimit()
{
    static BANDWIDTH_LIMIT limit;
    return limit;
}
