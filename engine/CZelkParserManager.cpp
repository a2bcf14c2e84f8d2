#include "engine/CZelkParserManager.h"

#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkProcessThread.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/PendingParserCalls.h"
#include "filters/BLOCK_REASON.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PageText.h"
#include "foundation/Waits.h"
#include "platform/Locale.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <utility>

namespace {

// The result flag that stops new results; no operation sets it yet.
constexpr std::uint32_t kNoNewResults = 1;
constexpr std::chrono::milliseconds kPumpSlice{100};

bool IsSearchUrl(std::wstring_view url)
{
    constexpr std::wstring_view kSearch = L"search://";
    return url.size() >= kSearch.size() &&
           platform::EqualsNoCase(url.substr(0, kSearch.size()), kSearch);
}

} // namespace

// A document on its way to a worker.
struct CZelkParserManager::Prepared
{
    std::wstring text;
    bool addLinks = true;
    bool addResults = true;
    int monitorRow = -1;
};

CZelkParserManager::CZelkParserManager(CreateKey key, CZelkMainCore& owner, CZelkQueueBase& queue)
    : CZelkEventsManager(key), m_owner(owner), m_queue(queue),
      m_ieManager(std::make_unique<CZelkIEParserManager>())
{
}

void CZelkParserManager::LoadSettings()
{
    ReloadDocumentRules();
    m_useScriptMachine = theProjectSettings.GetBool(L"UseJScriptMachine");
    {
        std::scoped_lock lock(m_siteLock);
        m_sites.Load();
    }
    m_ieManager->StartRun();
}

void CZelkParserManager::SetThreadLimit(int limit)
{
    {
        std::scoped_lock lock(csPM);
        m_limit = limit;
    }
    WakeAllWaiters();
}

int CZelkParserManager::GetThreadLimit() const
{
    return m_limit;
}

bool CZelkParserManager::IsJScriptSite(const std::wstring& url, const std::wstring& text) const
{
    std::scoped_lock lock(m_siteLock);
    return m_sites.IsAllowed(url, text);
}

void CZelkParserManager::StopAll()
{
    {
        std::scoped_lock lock(csPM);
        ++m_stops; // a worker still being made is stopped as it is listed
        for (const Listed& listed : m_workers)
            listed.worker->Stop();
    }
    WakeAllWaiters();
}

int CZelkParserManager::SubmitDocument(std::uint32_t id, std::wstring&& text,
                                       std::int32_t codePage, HRESULT& hr)
{
    const std::uint32_t resultStatus = theZelkStatus.GetResultStatus();
    Prepared prepared;
    prepared.addLinks = (resultStatus & CZelkStatus::RS_NO_NEW_LINKS) == 0;
    prepared.addResults = (resultStatus & kNoNewResults) == 0;
    hr = S_OK;
    if (id == 0)
        return kSubmitRefused;
    const std::size_t chars = text.size();
    if (chars == 0)
        return kSubmitAccepted;

    // Only the place is taken under the lock; the rules run outside it.
    std::uint64_t stops = 0;
    {
        std::scoped_lock lock(csPM);
        if (m_closed)
            return kSubmitRefused;
        if (m_active >= m_limit || !TextFits(chars))
            return kSubmitBusy;
        m_textInWork += chars;
        ++m_reserved;
        UpdateActive();
        stops = m_stops;
        CountAlive(+1);
    }

    int answer = kSubmitAccepted;
    bool placeTaken = false;
    bool started = false;
    std::unique_ptr<ZK_JOB> copy;
    if (m_queue.GetItemCopy(id, copy) && copy) {
        m_queue.SetItemParsePending(id, true);
        TheDebugMonitor().SetParsingRow(copy->url.c_str(), chars, prepared.monitorRow);
        try {
            answer = PrepareDocument(*copy, std::move(text), prepared, hr);
        } catch (const std::bad_alloc&) {
            // This page fails for want of memory; the run goes on.
            std::wstring().swap(prepared.text);
            answer = kSubmitRefused;
            hr = E_OUTOFMEMORY;
        }
        if (answer == kSubmitAccepted && !prepared.text.empty()) {
            answer = StartWorker(*copy, prepared, chars, codePage, stops);
            placeTaken = true;
            started = answer == kSubmitAccepted;
        }
        if (!started) {
            if (prepared.monitorRow != -1)
                TheDebugMonitor().SetParsingRow(nullptr, 0, prepared.monitorRow);
            // Also for a page with nothing left to parse: no worker will
            // clear the mark.
            m_queue.SetItemParsePending(id, false);
        }
    }
    if (!placeTaken || !started) {
        {
            std::scoped_lock lock(csPM);
            if (!placeTaken)
                --m_reserved;
            if (!started)
                m_textInWork -= chars;
            UpdateActive();
        }
        WakeWaiterForPlace(); // the place and its text are free again
    }
    CountAlive(-1); // the last touch of this object
    return answer;
}

int CZelkParserManager::PrepareDocument(ZK_JOB& item, std::wstring&& text, Prepared& prepared,
                                        HRESULT& hr)
{
    // The program's own search result pages go to the parsers as they are.
    if (IsSearchUrl(item.url)) {
        prepared.text = std::move(text);
        return kSubmitAccepted;
    }
    const bool replaced = ApplyReplacementRules(text, item, prepared.text);
    if (!replaced)
        prepared.text = std::move(text);
    // The keywords are looked for in the page as it came.
    const std::wstring& original = replaced ? text : prepared.text;
    if (prepared.text.empty())
        return kSubmitAccepted;
    const int action = CheckPreProcessingRules(prepared.text, item.url);
    if (action != kNoPreProcessingMatch) {
        hr = JOB_SKIPPED_BY_RULE;
        if (action == 1)
            m_queue.IgnoreDomain(item.id, kReasonPreprocessing);
        else if (action == 2)
            m_queue.BlockDomain(item.id, kReasonPreprocessing);
        return kSubmitRefused;
    }
    if (item.lang.empty()) {
        item.lang = DetectPageLanguage(prepared.text);
        m_queue.UpdateItemLanguage(item);
    }
    CheckDocumentKeywords(original, item, prepared.addLinks, prepared.addResults);
    return kSubmitAccepted;
}

int CZelkParserManager::StartWorker(ZK_JOB& item, Prepared& prepared, std::size_t charge,
                                    std::int32_t codePage, std::uint64_t stopsAtReservation)
{
    CZelkMainCore::ProjectObjects objects = m_owner.GetProjectObjects();
    // Declared before the lock: a worker that is not posted is deleted after
    // the lock is given back, since its end touches the queue.
    ParsingPool::Job worker(new (std::nothrow) CZelkProcessThread(*this, prepared.monitorRow));
    CZelkProcessThread* const listed = worker.get();
    if (listed) {
        prepared.monitorRow = -1; // the worker's now
        listed->SetUseScriptMachine(m_useScriptMachine);
        listed->BeginParsing(item.id, std::move(prepared.text), prepared.addLinks,
                             prepared.addResults, codePage, std::move(objects));
    }
    {
        std::scoped_lock lock(csPM);
        --m_reserved;
        if (!listed || m_closed) {
            UpdateActive();
            return kSubmitRefused;
        }
        m_workers.push_back({listed, charge});
        UpdateActive();
        if (m_stops != stopsAtReservation)
            listed->Stop();
    }
    // Posted outside the lock, which every ending worker takes: waking a
    // pool thread can take a while.
    if (m_pool.Post(worker, m_limit))
        return kSubmitAccepted;
    std::scoped_lock lock(csPM);
    m_workers.erase(std::find_if(m_workers.begin(), m_workers.end(),
                                 [listed](const Listed& entry) { return entry.worker == listed; }));
    UpdateActive();
    return kSubmitRefused;
}

void CZelkParserManager::UpdateActive()
{
    m_active = static_cast<int>(m_workers.size()) + m_reserved;
}

bool CZelkParserManager::TextFits(std::size_t chars) const
{
    const std::size_t inWork = m_textInWork;
    return inWork == 0 || (chars <= kParsingTextBudget && inWork <= kParsingTextBudget - chars);
}

void CZelkParserManager::WaitForFreeWorker(const std::function<bool()>& giveUp, std::size_t chars)
{
    std::unique_lock lock(m_waitLock);
    // The slices only guard against a give-up reason that nobody announces.
    while ((m_active >= m_limit || !TextFits(chars)) && !giveUp()) {
        // Freed text may let any text waiter in, not just the one woken.
        const bool forText = !TextFits(chars);
        m_textWaiters += forText ? 1 : 0;
        m_placeFreed.wait_for(lock, std::chrono::milliseconds(500));
        m_textWaiters -= forText ? 1 : 0;
    }
    // A wake-up for a place another submission took first is not lost: that
    // place wakes a waiter again when it is freed. One that gives up leaves
    // its place to the stop's wake-up of all, or to the slices.
}

bool CZelkParserManager::OnWorkerDone(CZelkProcessThread* worker, std::unique_ptr<ZK_JOB> copy)
{
    bool closed = m_closed;
    // Filed while this worker still counts: whoever finds no parse active
    // (the end of a run, a pause's end) finds its item's counts stored.
    // Once closed the core may be going away; the item is not filed.
    const bool filed = !closed && m_owner.OnParsingComplete(std::move(copy));
    {
        std::scoped_lock lock(csPM);
        const auto it =
            std::find_if(m_workers.begin(), m_workers.end(),
                         [worker](const Listed& listed) { return listed.worker == worker; });
        if (it != m_workers.end()) {
            m_textInWork -= it->chars;
            m_workers.erase(it);
        }
        UpdateActive();
        closed = m_closed;
    }
    WakeWaiterForPlace();
    if (!closed)
        m_owner.OnParserLeft();
    return filed;
}

void CZelkParserManager::OnWorkerMade()
{
    CountAlive(+1);
}

void CZelkParserManager::OnWorkerGone()
{
    CountAlive(-1);
}

void CZelkParserManager::CountAlive(int change)
{
    std::scoped_lock lock(m_waitLock);
    m_alive += change;
    if (m_alive == 0)
        m_noneAliveChanged.notify_all(); // under the lock: the manager may go once it is released
}

// The lock orders the change before a waiter's look; the wake-up itself
// comes after it, so the woken waiter does not block on it at once. The
// caller still counts as alive, so this object stays.
void CZelkParserManager::WakeWaiterForPlace()
{
    bool forText = false;
    {
        std::scoped_lock lock(m_waitLock);
        forText = m_textWaiters > 0;
    }
    if (forText)
        m_placeFreed.notify_all();
    else
        m_placeFreed.notify_one();
}

void CZelkParserManager::WakeAllWaiters()
{
    { std::scoped_lock lock(m_waitLock); }
    m_placeFreed.notify_all();
}

void CZelkParserManager::WaitUntilNoWorkerAlive()
{
    std::unique_lock lock(m_waitLock);
    m_noneAliveChanged.wait(lock, [this] { return m_alive == 0; });
}

bool CZelkParserManager::WaitForWorkersGone(std::uint32_t limitMs)
{
    using Clock = std::chrono::steady_clock;
    const bool limited = limitMs != platform::kInfinite;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::unique_lock lock(m_waitLock);
    while (m_alive > 0) {
        const Clock::time_point now = Clock::now();
        if (limited && now >= deadline)
            return false;
        const auto slice = limited ? std::min<Clock::duration>(kPumpSlice, deadline - now)
                                   : Clock::duration(kPumpSlice);
        if (m_noneAliveChanged.wait_for(lock, slice, [this] { return m_alive == 0; }))
            break;
        // A worker may wait for this thread (a script worker's wait pumps).
        lock.unlock();
        PumpWaitingMessages();
        lock.lock();
    }
    return true;
}

bool CZelkParserManager::OnEvent(std::uint32_t type, std::int32_t /*value*/)
{
    if (type == kEventStopAll)
        StopAll();
    return true;
}

bool CZelkParserManager::Close(std::uint32_t limitMs)
{
    {
        std::scoped_lock lock(csPM);
        m_closed = true;
    }
    StopAll();
    const bool gone = WaitForWorkersGone(limitMs);
    m_pool.Close(); // idle threads end now, busy ones after their worker
    return gone;
}

void CZelkParserManager::Release()
{
    // Deleting this object under a live worker is never right: no limit.
    Close(platform::kInfinite);
    CZelkEventsManager::Release();
}
