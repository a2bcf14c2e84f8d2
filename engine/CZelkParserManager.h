#pragma once
// The gate between finished downloads and the parsers. The core submits each
// downloaded document; within the parsing limit the manager runs it through
// the replacement rules, the pre-processing rules and the keyword filter,
// notes the page's language on its queue item, and posts one parsing worker
// for it to the parsing pool, whose thread runs the project's document
// filters and parsers and reports back, after which the core files the item.
//
// Not built yet, and answering as if nothing were configured (see
// PendingParserCalls.h): the script sites and script workers. Each accepted
// document gets a row in the monitor hub, which its worker frees at its end.
//
// Counting: a worker counts as active from the moment its place is reserved
// until it has reported its item, also after a stop; so the parsing limit
// holds across a stop and the next run. A worker is alive until its last
// touch of this object; Close and WaitForWorkersGone wait for none alive.
// The pool's threads, at most the parsing limit and the cores, live until
// Close; the workers beyond them wait in the pool, counted. Deleting
// this object joins them.
//
// Threads: SubmitDocument and WaitForFreeWorker on slot threads; OnWorkerDone
// and OnWorkerGone on pool threads; StopAll on this object's thread (event
// 1) or the caller's; the setters from the core's thread; the waits on the UI
// thread. csPM guards the worker list, the reservations, the stop count and
// the limit, and is never held while a document is prepared. m_waitLock
// guards the alive count and is taken after csPM, never before. The owning
// core outlives this object. At the end the core calls Close and later
// Release.
#include "engine/CZelkEventsManager.h"
#include "engine/CZelkIEParserManager.h"
#include "engine/ParsingPool.h"
#include "engine/ZK_JOB.h"
#include "foundation/CSectionDebug.h"
#include "platform/Types.h"
#include "platform/Waitable.h"
#include "processing/CJScriptSiteList.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CZelkMainCore;
class CZelkProcessThread;
class CZelkQueueBase;

class CZelkParserManager : public CZelkEventsManager
{
public:
    static constexpr std::uint32_t kEventStopAll = 1;
    // Characters of page text the workers may hold at once; a page that
    // would pass it waits for others to end, unless none is in work. Huge
    // pages thus parse one or a few at a time instead of exhausting memory.
    static constexpr std::size_t kParsingTextBudget = std::size_t{64} << 20;

    // Answers of SubmitDocument.
    enum SubmitAnswer : int
    {
        kSubmitAccepted = 0, // a worker parses it, or there was nothing to parse
        kSubmitBusy = 1,     // every worker allowed is busy: try again
        kSubmitRefused = 2,  // for good; the out code says why
    };

    CZelkParserManager(CreateKey key, CZelkMainCore& owner, CZelkQueueBase& queue);

    // The rules reload their settings at the start of a run; the script
    // machine follows the project's "UseJScriptMachine".
    void LoadSettings();
    void SetThreadLimit(int limit);
    int GetThreadLimit() const;
    // Workers reserved, parsing or stopped but not yet reported.
    int GetActiveCount() const { return m_active.load(); }
    // Threads the parsing pool has made, idle or busy.
    std::size_t GetPoolThreadCount() const { return m_pool.ThreadCount(); }
    // Whether the page's scripts run before it is parsed (the project's
    // script sites), and the script workers that run them.
    bool IsJScriptSite(const std::wstring& url, const std::wstring& text) const;
    CZelkIEParserManager& GetIEParserManager() { return *m_ieManager; }

    void RequestStopAll() { RaiseEvent(kEventStopAll, 0); }
    // Tells every worker, and any about to start, to stop. They stay counted
    // until each has reported.
    void StopAll();

    // Within the parsing limit and the text budget: the document's rules,
    // then a worker for it. hr receives the code of a refusal (the skip code
    // for a pre-processing rule, E_OUTOFMEMORY when memory ran out). An item
    // left without a worker keeps no parse-pending mark. The text is taken,
    // not copied, unless the answer is kSubmitBusy.
    int SubmitDocument(std::uint32_t id, std::wstring&& text, std::int32_t codePage,
                       HRESULT& hr);
    // After a busy answer: returns once a worker has left, the limit was
    // raised or the workers were stopped (a submission of chars characters
    // may then succeed), or at once when giveUp answers true. The caller
    // submits again.
    void WaitForFreeWorker(const std::function<bool()>& giveUp, std::size_t chars = 0);

    // A worker's thread: the worker is done with its item (copy, may be null).
    // The core files the item, then the worker leaves the count and the core
    // is told so. Once closed the core is not told any more.
    bool OnWorkerDone(CZelkProcessThread* worker, std::unique_ptr<ZK_JOB> copy);
    // A worker's first and last touch of this object.
    void OnWorkerMade();
    void OnWorkerGone();

    // Waits up to limitMs until no worker is alive, dispatching the calling
    // thread's messages; true when none is. Not on a worker's thread.
    bool WaitForWorkersGone(std::uint32_t limitMs);
    // Waits, without a limit and without dispatching anything, until no
    // worker is alive. For the core's own thread, which no worker waits for.
    void WaitUntilNoWorkerAlive();
    // Refuses every document from now on, stops the workers and waits for
    // them as WaitForWorkersGone does. False when some still run: the owner
    // then keeps this object alive for them instead of releasing it.
    bool Close(std::uint32_t limitMs);

    bool OnEvent(std::uint32_t type, std::int32_t value) override;
    // Close, then the end of this object's thread and of the object.
    void Release() override;

    // For the workers.
    CZelkQueueBase& GetQueue() const { return m_queue; }
    ParsingPool& GetPool() { return m_pool; }

protected:
    ~CZelkParserManager() override = default;

private:
    struct Prepared;

    // The document's rules, outside the lock; the answer, kSubmitAccepted
    // also when nothing is left to parse (prepared.text empty).
    int PrepareDocument(ZK_JOB& item, std::wstring&& text, Prepared& prepared, HRESULT& hr);
    // Makes the worker for the reserved place and hands it the document.
    // charge: the characters the worker counts against the text budget.
    int StartWorker(ZK_JOB& item, Prepared& prepared, std::size_t charge, std::int32_t codePage,
                    std::uint64_t stopsAtReservation);
    bool TextFits(std::size_t chars) const;
    // Gives back a place reserved by SubmitDocument; the submission's last
    // touch of this object.
    void EndReservation();
    void UpdateActive(); // under csPM
    // A place or text left: one waiter looks again per place, every waiter
    // when some wait for text. Everyone looks again after a stop or a new
    // limit (WakeAllWaiters).
    void WakeWaiterForPlace();
    void WakeAllWaiters();
    void CountAlive(int change);

    CZelkMainCore& m_owner;
    CZelkQueueBase& m_queue;

    mutable CSectionDebug csPM{L"CZelkParserManager::csPM"};
    std::atomic<int> m_limit{50}; // changed under csPM
    struct Listed
    {
        CZelkProcessThread* worker; // owned by the pool until it ends
        std::size_t chars;          // its charge against the text budget
    };
    std::vector<Listed> m_workers;            // under csPM
    int m_reserved = 0;                       // places taken, no worker listed yet; under csPM
    std::atomic<int> m_active{0};             // workers listed plus reserved places
    std::atomic<std::size_t> m_textInWork{0}; // characters charged; changed under csPM
    std::uint64_t m_stops = 0;                // StopAll calls so far; under csPM
    std::atomic<bool> m_closed{false};        // changed under csPM
    std::atomic<bool> m_useScriptMachine{false};
    mutable std::mutex m_siteLock;
    CJScriptSiteList m_sites; // under m_siteLock
    // Before the pool: its workers borrow script workers until they end.
    std::unique_ptr<CZelkIEParserManager> m_ieManager;

    // Waiting for a free worker, and for no worker alive. A freed place
    // wakes one waiter, not every one: with the slots at the limit fifty
    // would wake for one place.
    std::mutex m_waitLock;
    std::condition_variable m_placeFreed;
    std::condition_variable m_noneAliveChanged;
    int m_alive = 0;       // reservations and workers not yet destroyed; under m_waitLock
    int m_textWaiters = 0; // waiters held back by the text budget; under m_waitLock
    platform::Event m_noneAlive{platform::Event::ResetMode::Manual, true};

    // Last, so its threads are joined before anything they might touch goes.
    ParsingPool m_pool;
};
