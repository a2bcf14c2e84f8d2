#include "engine/CZelkThreadManager.h"

#include <mutex>
#include <utility>

CZelkThreadManager::CZelkThreadManager(CreateKey key, CZelkMainCore& owner)
    : CZelkEventsManager(key), m_owner(owner)
{
}

CZelkThreadManager::~CZelkThreadManager()
{
    CloseDelayTimer();
}

void CZelkThreadManager::SetThreadLimit(int limit)
{
    std::scoped_lock lock(csTM);
    m_jobLimit = limit;
}

int CZelkThreadManager::GetThreadLimit() const
{
    std::scoped_lock lock(csTM);
    return m_jobLimit;
}

void CZelkThreadManager::DecrementActive()
{
    // Without csTM, so a completion never waits for a fill.
    int active = m_active.load();
    while (active > 0 && !m_active.compare_exchange_weak(active, active - 1)) {
    }
}

void CZelkThreadManager::InitDelayedReload(std::uint32_t ms)
{
    std::scoped_lock lock(csTM);
    if (m_timerPending || m_timerClosed || m_delayTimer != platform::TimerQueue::kNoTimer)
        return;
    const std::uint32_t due = ms > 0 ? ms - 1 : 0;
    // The callback only posts: the reload runs on this object's thread, and
    // the timer thread never waits for csTM. The event names its timer, so a
    // late one of a timer already replaced is recognised.
    const platform::TimerQueue::TimerId id = ++m_timerSerial;
    const platform::TimerQueue::TimerId timer = platform::TimerQueue::Default().Create(
        due, 0, [this, id] { RaiseEvent(kEventDelayTimer, static_cast<std::int32_t>(id)); });
    if (timer == platform::TimerQueue::kNoTimer)
        return; // no delayed reload; the next completion asks for one anyway
    m_delayTimer = timer;
    m_timerPending = true;
}

void CZelkThreadManager::DeleteDelayTimer()
{
    std::scoped_lock lock(csTM);
    m_timerPending = false;
    if (m_delayTimer != platform::TimerQueue::kNoTimer)
        platform::TimerQueue::Default().Cancel(m_delayTimer, false);
    m_delayTimer = platform::TimerQueue::kNoTimer;
}

void CZelkThreadManager::CloseDelayTimer()
{
    platform::TimerQueue::TimerId timer;
    {
        std::scoped_lock lock(csTM);
        m_timerClosed = true;
        m_timerPending = false;
        timer = std::exchange(m_delayTimer, platform::TimerQueue::kNoTimer);
    }
    // Outside the lock: the wait may meet a callback that is posting.
    if (timer != platform::TimerQueue::kNoTimer)
        platform::TimerQueue::Default().Cancel(timer, true);
}

void CZelkThreadManager::OnDelayTimer(std::int32_t serial)
{
    std::scoped_lock lock(csTM);
    if (!m_timerPending || serial != static_cast<std::int32_t>(m_timerSerial))
        return;
    DeleteDelayTimer();
    OnDelayedReload();
}

bool CZelkThreadManager::OnEvent(std::uint32_t type, std::int32_t value)
{
    if (type == kEventDelayTimer)
        OnDelayTimer(value);
    return true;
}
