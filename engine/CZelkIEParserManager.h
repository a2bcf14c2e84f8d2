#pragma once
// The script workers of browser emulation: a pool of kWorkers external
// worker processes (CPipeClientJScript), each started on its first page and
// again after a request failed. A parsing worker borrows a free one, has it
// script the page on its own thread within the deadline, and gives it back.
//
// A request that passes its deadline ("JScriptWorkerDeadline" of the
// application settings, milliseconds, 10 s when unset) or is cancelled kills
// its worker process; the page stays unscripted and the next page starts a
// new process. After kMaxFailedStarts failed starts in a run, emulation is
// off for the rest of the run, said once in a popup. ReleaseAll ends every
// process within a bounded time.
//
// Threads: AcquireWorker, Process and ReleaseWorker on parsing workers;
// CancelWorker and WakeWaiters from any thread; the rest on the thread that
// owns the manager, while no page is being scripted (ReleaseAll waits for the
// borrowers to give their workers back).
#include "processing/worker/CPipeClientJScript.h"

#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CZelkIEParserManager
{
public:
    static constexpr int kWorkers = 10;
    static constexpr int kMaxFailedStarts = 3;
    static constexpr int kDefaultDeadlineMs = 10000;

    CZelkIEParserManager();
    ~CZelkIEParserManager();
    CZelkIEParserManager(const CZelkIEParserManager&) = delete;
    CZelkIEParserManager& operator=(const CZelkIEParserManager&) = delete;

    // A new run: the deadline is read again and failed starts forgotten.
    void StartRun();
    // The worker program (tests point it elsewhere).
    void SetWorkerPath(const std::string& path);

    // Waits for a free worker and borrows it: its index, or -1 when stop was
    // set, emulation is off for this run, or the pool is released.
    int AcquireWorker(const std::atomic<int>& stop);
    // Scripts text with borrowed worker n; true when text became the result.
    bool Process(int n, std::wstring& text);
    void ReleaseWorker(int n);
    // Ends the request of worker n, if one runs.
    void CancelWorker(int n);
    // Borrowers waiting for a free worker look at their stop flag again.
    void WakeWaiters();
    // Waits for every borrowed worker and ends every process.
    void ReleaseAll();

    bool IsEmulationOff() const { return m_off; }
    int FreeWorkers() const;
    // Waits until ready(borrowed, waiting) holds for the pool's borrowed
    // workers and the borrowers waiting for one; false once limit passed.
    bool WaitForPool(const std::function<bool(int borrowed, int waiting)>& ready,
                     std::chrono::milliseconds limit) const;

private:
    struct Worker
    {
        CPipeClientJScript client;
        int cancelFd = -1; // an eventfd, readable while a cancel is pending
    };

    bool StartWorker(int n);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed; // the free set or the waiters changed
    std::bitset<kWorkers> m_free;
    int m_waiting = 0;
    bool m_released = false;
    std::array<std::unique_ptr<Worker>, kWorkers> m_workers;
    std::atomic<int> m_failedStarts{0};
    std::atomic<bool> m_off{false};
    std::atomic<int> m_deadlineMs{kDefaultDeadlineMs};
};
