#include "engine/CZelkDownloadManager.h"

#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/CZelkTransportBase.h"
#include "engine/DownloadErrors.h"
#include "engine/PendingCoreCalls.h"
#include "foundation/Waits.h"

#include <mutex>
#include <new>
#include <utility>

namespace {

constexpr std::uint32_t kHeldReloadMs = 3000; // waiting items the filters hold back
constexpr int kPhaseDownload = 1;

// The monitor's row of a slot and its count of active downloads.
void ShowSlotStarted(int slot, const std::wstring& url)
{
    TheDebugMonitor().OnDownloadStarted();
    TheDebugMonitor().SetDownloadRow(url.c_str(), slot);
}

void ShowSlotFinished(int slot)
{
    TheDebugMonitor().SetDownloadRow(nullptr, slot);
    TheDebugMonitor().OnDownloadFinished();
}

} // namespace

CZelkDownloadManager::CZelkDownloadManager(CreateKey key, CZelkMainCore& owner,
                                           CZelkQueueBase& queue, const SlotFactory& makeSlot)
    : CZelkThreadManager(key, owner), m_queue(queue)
{
    for (int n = 0; n < kSlotCount; ++n) {
        CZelkTransportBase* slot = makeSlot ? makeSlot(n) : nullptr;
        if (!slot)
            continue; // this slot does not exist and is never used
        slot->Reset();
        m_slots[n] = slot;
        m_free.set(n);
    }
}

void CZelkDownloadManager::ReloadUserAgents()
{
    ReloadUserAgentFilter();
}

void CZelkDownloadManager::GetSlotUrl(int n, std::wstring& text) const
{
    if (n < 0 || n >= kSlotCount)
        return;
    if (CZelkTransportBase* slot = m_slots[n])
        slot->GetSlotUrl(text);
}

int CZelkDownloadManager::FindSlot(const CZelkTransportBase* transport) const
{
    for (int n = 0; n < kSlotCount; ++n)
        if (transport && m_slots[n] == transport)
            return n;
    return -1;
}

int CZelkDownloadManager::GetFreeSlotCount() const
{
    std::scoped_lock lock(m_csFree);
    return static_cast<int>(m_free.count());
}

std::int64_t CZelkDownloadManager::StartedCount() const
{
    // In this order: an outcome moves from active to handing over and then
    // into the queue's files, so a count read meanwhile is at worst one high.
    const std::int64_t active = m_active.load();
    const std::int64_t handingOver = m_handingOver.load();
    return std::int64_t{m_queue.GetCount()} - m_queue.GetWaitingCount() + active + handingOver;
}

bool CZelkDownloadManager::IsLimitPassed(std::int64_t started) const
{
    const std::int32_t limit = m_processedLimit;
    return limit > 0 && started >= limit;
}

bool CZelkDownloadManager::IsProcessedLimitReached() const
{
    return IsLimitPassed(StartedCount());
}

int CZelkDownloadManager::FillSlots()
{
    std::scoped_lock lock(csTM);
    const auto running = [] { return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_RUNNING; };
    if (!running())
        return kFillAllBusy;
    if (m_active >= m_jobLimit)
        return kFillNoFreeSlot;
    if (m_queue.GetWaitingCount() == 0)
        return GetBusyCount() == 0 ? kFillNothingLeft : kFillRunning;
    if (IsProcessedLimitReached())
        return GetBusyCount() == 0 ? kFillNothingLeft : kFillRunning;

    bool startFailed = false;
    while (m_active < m_jobLimit && running() && !IsProcessedLimitReached()) {
        std::unique_ptr<ZK_JOB> item;
        const std::uint32_t id = m_queue.GetNextAvailableItem(item);
        if (id == 0)
            break;
        if (!item) {
            PutBack(id);
            return kFillNoCopy;
        }
        if (!StartOnFreeSlot(item, id, startFailed))
            break;
    }

    if (IsProcessedLimitReached())
        return kFillWaiting;
    if (m_active >= m_jobLimit)
        return kFillAllBusy;
    const int waiting = m_queue.GetWaitingCount();
    if (waiting > GetBusyCount()) {
        // Items wait that could not start: a failed start is retried soon,
        // items the filters hold back later.
        if (!startFailed)
            InitDelayedReload(kHeldReloadMs);
        return kFillWaiting;
    }
    if (waiting > 0)
        return kFillAllBusy; // all of them are in work: their ends ask again
    return GetBusyCount() > 0 ? kFillRunning : kFillNothingLeft;
}

bool CZelkDownloadManager::StartOnFreeSlot(std::unique_ptr<ZK_JOB>& item, std::uint32_t id,
                                           bool& startFailed)
{
    int index = -1;
    if (!TakeFreeSlot(index)) {
        // A completion still hands its document over: its slot frees soon.
        PutBack(id);
        return false;
    }
    CZelkTransportBase* slot = m_slots[index];
    slot->Reset();
    slot->SetOwner(this);
    slot->SetTimeout(m_timeout);
    slot->SetDocumentSizeLimit(m_documentSizeLimit);
    slot->SetUserAgentFilter(GetUserAgentFilter());
    ShowSlotStarted(index, item->url);
    // Counted before the start: the completion may come before Start returns.
    ++m_active;
    if (Succeeded(slot->Start(item.get())))
        return true;
    // Nothing started, so no completion will come: undo everything, or the
    // slot stays busy and the item in work for good.
    DecrementActive();
    ShowSlotFinished(index);
    slot->Reset();
    GiveBackSlot(index);
    PutBack(id);
    startFailed = true;
    return false;
}

bool CZelkDownloadManager::TakeFreeSlot(int& index)
{
    std::scoped_lock lock(m_csFree);
    if (m_free.none())
        return false;
    for (int n = 0; n < kSlotCount; ++n) {
        if (m_free.test(n) && m_slots[n]) {
            m_free.reset(n);
            index = n;
            return true;
        }
    }
    return false;
}

void CZelkDownloadManager::GiveBackSlot(int index)
{
    std::scoped_lock lock(m_csFree);
    m_free.set(index);
}

void CZelkDownloadManager::PutBack(std::uint32_t id)
{
    m_queue.MarkItemStatus(id, kPhaseDownload, false, false);
}

void CZelkDownloadManager::OnTransportCompleted(CZelkTransportBase& transport)
{
    const int index = FindSlot(&transport);
    std::wstring errorText;
    std::wstring contentType;
    const HRESULT hr = transport.GetError(errorText, contentType);
    const std::uint32_t id = transport.GetItemId();

    // The outcome moves from running to handing over; both count as busy.
    ++m_handingOver;
    DecrementActive();
    InitiateReload(); // other slots may start while this outcome is handed over
    if (index >= 0)
        ShowSlotFinished(index);

    if (id != 0) {
        if (Failed(hr)) {
            m_owner.OnDownloadError(id, errorText, hr, contentType);
        } else {
            std::wstring text;
            std::int32_t codePage = 0;
            bool read = true;
            try {
                transport.GetDocument(text, codePage);
            } catch (const std::bad_alloc&) {
                read = false; // this page fails; the run goes on
            }
            if (read)
                m_owner.OnDownloadCompleted(id, std::move(text), codePage, contentType);
            else
                m_owner.OnDownloadError(id, FormatDownloadError(E_OUTOFMEMORY), E_OUTOFMEMORY,
                                        contentType);
        }
        m_queue.RefreshItemRow(id);
    }

    transport.Reset();
    if (index >= 0)
        GiveBackSlot(index);
    --m_handingOver;
    // The item is filed or waits again and the slot is free: a reload that
    // ran meanwhile could use neither.
    InitiateReload();
}

std::uint32_t CZelkDownloadManager::OnRedirect(std::uint32_t id, const std::wstring& url)
{
    std::uint32_t newId = 0;
    bool known = false;
    {
        std::scoped_lock lock(csTM);
        std::unique_ptr<ZK_JOB> copy;
        known = m_queue.GetItemCopy(id, copy) && copy;
        if (known) {
            m_queue.MarkItemStatus(id, kPhaseDownload, true, true);
            copy->err = 0;
            copy->url = url;
            if (!url.empty()) {
                // The target's own host: its links, depth and domain lists
                // go by where the page really is.
                copy->id = 0;
                copy->dom_id = 0;
                newId = m_queue.AddItem(copy, JS_IN_WORK);
            }
        }
    }
    if (known)
        m_queue.RefreshItemRow(id);
    if (newId != 0)
        m_queue.RefreshItemRow(newId);
    m_owner.InitiateReloadQueue();
    return newId;
}

void CZelkDownloadManager::AbortAll()
{
    std::scoped_lock lock(csTM);
    for (int n = 0; n < kSlotCount; ++n) {
        bool busy;
        {
            std::scoped_lock freeLock(m_csFree);
            busy = !m_free.test(n);
        }
        CZelkTransportBase* slot = m_slots[n];
        if (busy && slot)
            slot->Abort();
    }
    m_forwardedReloads = 0;
}

void CZelkDownloadManager::InitiateReload()
{
    m_owner.InitiateReloadQueue();
}

void CZelkDownloadManager::OnDelayedReload()
{
    if (m_owner.IsReloading()) {
        // One forwarded request covers every delayed reload meanwhile.
        if (++m_forwardedReloads < 2)
            RaiseEvent(kEventDelayedReload, 0);
        else
            --m_forwardedReloads;
        return;
    }
    InitiateReload();
    --m_forwardedReloads;
}

bool CZelkDownloadManager::OnEvent(std::uint32_t type, std::int32_t value)
{
    if (m_closing)
        return true;
    switch (type) {
    case kEventAbortAll:
        AbortAll();
        break;
    case kEventReload:
        InitiateReload();
        break;
    case kEventDelayedReload:
        m_owner.RequestDelayedReload();
        break;
    default:
        CZelkThreadManager::OnEvent(type, value);
        break;
    }
    return true;
}

void CZelkDownloadManager::ReleaseSlots()
{
    for (int n = 0; n < kSlotCount; ++n) {
        CZelkTransportBase* slot = m_slots[n].exchange(nullptr);
        if (!slot)
            continue;
        platform::Event gone(platform::Event::ResetMode::Manual);
        slot->Reset();
        slot->ReleaseWith(&gone);
        WaitForObjectPumping(gone, 0, 500);
        // A download whose end came too late to find its slot (or never
        // came) still leaves the monitor.
        bool busy = false;
        {
            std::scoped_lock lock(m_csFree);
            busy = !m_free.test(n);
        }
        if (busy)
            ShowSlotFinished(n);
    }
}

void CZelkDownloadManager::Release()
{
    CloseDelayTimer();
    // Let the events already queued pass, doing nothing, so this thread
    // never touches a slot again.
    m_closing = true;
    platform::Event passed(platform::Event::ResetMode::Manual);
    if (RaiseEvent(0, 0, &passed))
        WaitForObjectPumping(passed, 0, 500);
    ReleaseSlots();
    CZelkThreadManager::Release();
}
