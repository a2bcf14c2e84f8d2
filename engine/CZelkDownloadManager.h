#pragma once
// The pool of fifty download slots that the core owns. On every reload the
// core asks it to fill free slots with queue items while the run is active
// and below the limits; when a slot's download ends it routes the outcome
// back to the core and frees the slot.
//
// Slots: made by the factory given at construction (index 0 to 49; null: the
// slot does not exist and is never used). A slot is busy from the fill that
// starts it until its completion has been handed to the core; only the fill
// takes a free slot and only a completion (or a failed start) gives it back.
//
// Threads: FillSlots on the core's thread; OnTransportCompleted and OnRedirect
// on slot threads; AbortAll on this object's thread (event 1); the limit
// setters from the core's thread; the rest from any thread. csTM serialises
// filling, redirects, aborts and the active count; a completion takes it only
// to count, so it never waits for a fill. Lock order: csTM, then the queue's.
// Release (the core's shut-down) closes the delayed reload, ends every slot
// and waits for it, then ends this object's thread.
#include "engine/CZelkThreadManager.h"
#include "engine/ZK_JOB.h"
#include "foundation/CSectionDebug.h"

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CZelkQueueBase;
class CZelkTransportBase;

class CZelkDownloadManager : public CZelkThreadManager
{
public:
    static constexpr int kSlotCount = 50;

    // Events (value 0).
    static constexpr std::uint32_t kEventAbortAll = 1;
    static constexpr std::uint32_t kEventReload = 2;        // ask the core for a reload
    static constexpr std::uint32_t kEventDelayedReload = 3; // arm the 99 ms reload

    // Answers of FillSlots, as the core reads them.
    enum FillResult : int {
        kFillAllBusy = 0,      // every allowed slot busy, or the run is not active
        kFillNoFreeSlot = 1,   // the active count had reached the limit
        kFillWaiting = 2,      // items wait but none could start now
        kFillRunning = 3,      // nothing to start while downloads run, or limit reached
        kFillNoCopy = 4,       // a taken item could not be copied
        kFillNothingLeft = 5,  // nothing active and nothing waiting: the run may end
    };

    using SlotFactory = std::function<CZelkTransportBase*(int index)>;

    CZelkDownloadManager(CreateKey key, CZelkMainCore& owner, CZelkQueueBase& queue,
                         const SlotFactory& makeSlot);

    void SetTimeout(std::uint32_t seconds) { m_timeout = seconds; }
    void SetDocumentSizeLimit(std::uint32_t bytes) { m_documentSizeLimit = bytes; }
    // 0 or less: no limit.
    void SetProcessedLimit(std::int32_t limit) { m_processedLimit = limit; }
    std::uint32_t GetTimeout() const { return m_timeout; }
    std::uint32_t GetDocumentSizeLimit() const { return m_documentSizeLimit; }
    void ReloadUserAgents();

    // The URL slot n is loading; text untouched for a bad index or no slot.
    void GetSlotUrl(int n, std::wstring& text) const;
    int FindSlot(const CZelkTransportBase* transport) const;
    int GetFreeSlotCount() const;
    // Downloads running plus outcomes still being handed to the core: work
    // that may yet change the queue.
    int GetBusyCount() const { return m_active.load() + m_handingOver.load(); }
    // True when the processed limit is set and that many items were started.
    bool IsProcessedLimitReached() const;

    // Core's thread only (its reload).
    int FillSlots() override;
    // A slot's thread, from its own completion.
    void OnTransportCompleted(CZelkTransportBase& transport) override;
    // A slot's thread: the item ends as redirected and the download goes on
    // as a new item in work; its id, or 0 when the queue refused it.
    std::uint32_t OnRedirect(std::uint32_t id, const std::wstring& url);
    void AbortAll();

    void InitiateReload() override;
    void OnDelayedReload() override;
    bool OnEvent(std::uint32_t type, std::int32_t value) override;
    void Release() override;

protected:
    ~CZelkDownloadManager() override = default;

private:

    // Items done plus those on their way (downloading or handing over).
    std::int64_t StartedCount() const;
    bool IsLimitPassed(std::int64_t started) const;
    // Starts item on a free slot; false (item back to waiting) when none
    // could take it.
    bool StartOnFreeSlot(std::unique_ptr<ZK_JOB>& item, std::uint32_t id, bool& stop);
    // Marks a free, existing slot busy; false when there is none.
    bool TakeFreeSlot(int& index);
    void GiveBackSlot(int index);
    void PutBack(std::uint32_t id);
    void ReleaseSlots();

    CZelkQueueBase& m_queue;
    // Cleared one by one as the slots are released at the end.
    std::array<std::atomic<CZelkTransportBase*>, kSlotCount> m_slots{};
    std::atomic<bool> m_closing{false}; // events do nothing any more

    mutable CSectionDebug m_csFree{L"CZelkDownloadManager::m_csFree"};
    std::bitset<kSlotCount> m_free; // under m_csFree

    std::atomic<std::uint32_t> m_timeout{30};
    std::atomic<std::uint32_t> m_documentSizeLimit{0};
    std::atomic<std::int32_t> m_processedLimit{0};
    std::atomic<int> m_forwardedReloads{0};
    std::atomic<int> m_handingOver{0};
};
