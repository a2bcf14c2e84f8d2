#pragma once
// Job accounting of the download manager (downloads running and how many may
// run at once), the lock under which the slots are filled, and the delayed
// reload: one one-shot timer that asks the core for a reload later, at most
// one pending.
//
// Threads: the limit changes and the active count grows under csTM (the
// core's thread filling, this object's own thread); a completion lowers the
// count without the lock; GetActiveCount reads without it. The timer's callback only
// posts an event; the work runs on this object's thread. The owning core
// outlives this object.
#include "engine/CZelkEventsManager.h"
#include "foundation/CSectionDebug.h"
#include "platform/TimerQueue.h"

#include <atomic>
#include <cstdint>

class CZelkMainCore;
class CZelkTransportBase;

class CZelkThreadManager : public CZelkEventsManager
{
public:
    void SetThreadLimit(int limit);
    int GetThreadLimit() const;
    int GetActiveCount() const { return m_active.load(); }
    // One download less; never below 0. Any thread, no lock.
    void DecrementActive();

    // Arms the delayed reload, due after ms - 1 milliseconds, unless one is
    // pending already (that one covers this request) or the manager closes.
    void InitDelayedReload(std::uint32_t ms);

    // Asks the core for a reload. Base: nothing.
    virtual void InitiateReload() {}
    // The delayed reload is due. Base: InitiateReload.
    virtual void OnDelayedReload() { InitiateReload(); }
    // Fills free slots; see the download manager. Base: 0.
    virtual int FillSlots() { return 0; }
    // A slot's download ended. Base: nothing.
    virtual void OnTransportCompleted(CZelkTransportBase& /*transport*/) {}

    bool OnEvent(std::uint32_t type, std::int32_t value) override;

protected:
    // Posted by the timer's callback to this object's thread.
    static constexpr std::uint32_t kEventDelayTimer = 100;

    CZelkThreadManager(CreateKey key, CZelkMainCore& owner);
    ~CZelkThreadManager() override;

    // Drops the pending timer without waiting for its callback. Under csTM.
    void DeleteDelayTimer();
    // For good, at the end: no timer is armed any more, and a callback that
    // was running has returned. Never under csTM.
    void CloseDelayTimer();

    CZelkMainCore& m_owner;
    mutable CSectionDebug csTM{L"CZelkThreadManager::csTM"};
    std::atomic<int> m_active{0}; // downloads started and not yet completed
    int m_jobLimit = 1;           // under csTM

private:
    // Timer serial fired: under csTM, when it is the pending one,
    // OnDelayedReload.
    void OnDelayTimer(std::int32_t serial);

    platform::TimerQueue::TimerId m_delayTimer = platform::TimerQueue::kNoTimer;
    platform::TimerQueue::TimerId m_timerSerial = 0; // counts the timers armed
    bool m_timerPending = false;
    bool m_timerClosed = false;
};
