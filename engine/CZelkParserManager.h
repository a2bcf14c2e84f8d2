#pragma once
// The gate between finished downloads and the parsers. The core submits each
// downloaded document; within the parsing limit the manager starts one
// parsing worker for it, which runs the core's document filters and the
// project's parsers on its own thread and reports back, after which the core
// files the item.
//
// Not built yet, and answering as if they let everything pass: the
// replacement, pre-processing and keyword rules, language detection, the
// script sites and script workers, and the monitor rows.
//
// Threads: SubmitDocument and WaitForFreeWorker on slot threads; OnWorkerDone
// on worker threads; StopAll on this object's thread (event 1); the setters
// from the core's thread. csPM guards the worker list, the count and the
// limit; GetActiveCount reads without it. The owning core outlives this
// object. At the end the core calls Close, which refuses documents from then
// on, stops every worker and waits until each is gone, and later Release.
#include "engine/CZelkEventsManager.h"
#include "engine/ZK_JOB.h"
#include "foundation/CSectionDebug.h"
#include "platform/Types.h"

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

    // Answers of SubmitDocument.
    enum SubmitAnswer : int {
        kSubmitAccepted = 0, // a worker parses it, or there was nothing to parse
        kSubmitBusy = 1,     // every worker allowed is busy: try again
        kSubmitRefused = 2,  // for good; the out code says why
    };

    CZelkParserManager(CreateKey key, CZelkMainCore& owner, CZelkQueueBase& queue);

    // The rules reload their settings at the start of a run.
    void LoadSettings();
    void SetThreadLimit(int limit);
    int GetThreadLimit() const;
    int GetActiveCount() const { return m_active.load(); }

    void RequestStopAll() { RaiseEvent(kEventStopAll, 0); }
    // Tells every worker to stop and forgets them; they finish on their own.
    void StopAll();

    int SubmitDocument(std::uint32_t id, const std::wstring& text, std::int32_t codePage,
                       HRESULT& hr);
    // After a busy answer: returns once a worker has left, the limit was
    // raised or the workers were stopped (a submission may then succeed), or
    // at once when giveUp answers true. The caller submits again.
    void WaitForFreeWorker(const std::function<bool()>& giveUp);

    // A worker's thread: the worker is done with its item (copy, may be null).
    bool OnWorkerDone(CZelkProcessThread* worker, std::unique_ptr<ZK_JOB> copy);

    // Refuses every document from now on, stops the workers and returns once
    // each is gone. Not on a worker's thread.
    void Close();

    bool OnEvent(std::uint32_t type, std::int32_t value) override;
    // Close, then the end of this object's thread and of the object.
    void Release() override;

    // For the workers.
    CZelkMainCore& GetCore() const { return m_owner; }
    CZelkQueueBase& GetQueue() const { return m_queue; }
    void OnWorkerGone();

protected:
    ~CZelkParserManager() override = default;

private:
    // Whoever waits for a free worker looks again.
    void WakeWaiters();

    CZelkMainCore& m_owner;
    CZelkQueueBase& m_queue;

    mutable CSectionDebug csPM{L"CZelkParserManager::csPM"};
    std::atomic<int> m_limit{50};              // changed under csPM
    std::vector<CZelkProcessThread*> m_workers; // under csPM; they own themselves
    std::atomic<int> m_active{0};              // the list's length
    bool m_closed = false;                     // under csPM

    std::mutex m_waitLock; // with m_changed: waiting for a free worker, workers alive
    std::condition_variable m_changed;
    int m_alive = 0; // workers not yet destroyed; under m_waitLock
};
