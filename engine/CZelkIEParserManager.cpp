/*
 * Runs the pool as a bitset of free workers and a count of blocked borrowers, both under m_lock,
 * with m_changed notified on every change of either. AcquireWorker takes the lowest free index and
 * clears any cancel left on it. Process starts that worker's process when it has none, then runs
 * the request against the deadline and the worker's cancel eventfd. ReleaseWorker sets the bit
 * back. ReleaseAll marks the pool released, cancels every borrowed worker, waits until all are
 * free, then ends the processes outside the lock.
 */
#include "engine/CZelkIEParserManager.h"

#include "engine/EngineNotify.h"
#include "foundation/GlobalSettings.h"

#include <chrono>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr wchar_t kOffTitle[] = L"Browser emulation";
constexpr wchar_t kOffText[] =
    L"The script worker program could not be started, so page scripts are not run for the "
    L"rest of this run.";
constexpr std::uint32_t kPopupMs = 8000;
constexpr int kWarningIcon = 48;

// Empties the eventfd's counter so a cancel meant for an earlier borrower does not end the next
// request; with the descriptor nonblocking, the loop stops as soon as nothing is pending.
void Drain(int fd)
{
    std::uint64_t count = 0;
    while (read(fd, &count, sizeof count) > 0) {
    }
}

} // namespace

CZelkIEParserManager::CZelkIEParserManager()
{
    for (auto& worker : m_workers) {
        worker = std::make_unique<Worker>();
        // A failed eventfd leaves -1, which the destructor skips when closing.
        worker->cancelFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    m_free.set();
}

CZelkIEParserManager::~CZelkIEParserManager()
{
    ReleaseAll();
    for (auto& worker : m_workers) {
        if (worker->cancelFd >= 0)
            close(worker->cancelFd);
    }
}

void CZelkIEParserManager::StartRun()
{
    // A setting of zero or less falls back to kDefaultDeadlineMs; for example, 0 gives 10000 ms.
    const int deadline = theAppSettings.GetNumber(L"JScriptWorkerDeadline");
    m_deadlineMs = deadline > 0 ? deadline : kDefaultDeadlineMs;
    m_failedStarts = 0;
    m_off = false;
    // Cleared under the lock because AcquireWorker and ReleaseAll read m_released inside their
    // waits.
    std::scoped_lock lock(m_lock);
    m_released = false;
}

void CZelkIEParserManager::SetWorkerPath(const std::string& path)
{
    for (auto& worker : m_workers)
        worker->client.SetWorkerPath(path);
}

int CZelkIEParserManager::AcquireWorker(const std::atomic<int>& stop)
{
    std::unique_lock lock(m_lock);
    const auto ready = [&] { return stop || m_off || m_released || m_free.any(); };
    if (!ready()) {
        // The waiter is counted and announced before it blocks, so WaitForPool can see borrowers
        // held up by the pool.
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, ready);
        --m_waiting;
        m_changed.notify_all();
    }
    // Stop, off or released wins even when a worker freed at the same moment.
    if (stop || m_off || m_released)
        return -1;
    // Ends within range because the wait only returned with m_free.any() true.
    int n = 0;
    while (!m_free.test(static_cast<std::size_t>(n)))
        ++n;
    m_free.reset(static_cast<std::size_t>(n));
    Drain(m_workers[static_cast<std::size_t>(n)]->cancelFd);
    m_changed.notify_all();
    return n;
}

bool CZelkIEParserManager::StartWorker(int n)
{
    Worker& worker = *m_workers[static_cast<std::size_t>(n)];
    const auto ticks =
        static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
    // The number passed is built from the millisecond clock plus the index, keeping its low 28
    // bits, so workers started in the same millisecond get different values.
    if (worker.client.StartWorker((ticks + static_cast<unsigned>(n) + 1) & 0x0FFFFFFF))
        return true;
    // The exchange lets only the failure that turns emulation off show the popup; waking the
    // waiters lets blocked AcquireWorker calls return -1.
    if (++m_failedStarts >= kMaxFailedStarts && !m_off.exchange(true)) {
        EngineNotify::Popup(kOffTitle, kOffText, kPopupMs, kWarningIcon);
        WakeWaiters();
    }
    return false;
}

bool CZelkIEParserManager::Process(int n, std::wstring& text)
{
    if (n < 0 || n >= kWorkers || m_off)
        return false;
    Worker& worker = *m_workers[static_cast<std::size_t>(n)];
    if (!worker.client.HasWorker() && !StartWorker(n))
        return false;
    return worker.client.Process(text, std::chrono::milliseconds(m_deadlineMs.load()),
                                 worker.cancelFd);
}

void CZelkIEParserManager::ReleaseWorker(int n)
{
    if (n < 0 || n >= kWorkers)
        return;
    {
        std::scoped_lock lock(m_lock);
        m_free.set(static_cast<std::size_t>(n));
    }
    m_changed.notify_all();
}

void CZelkIEParserManager::CancelWorker(int n)
{
    if (n < 0 || n >= kWorkers)
        return;
    const std::uint64_t one = 1;
    (void)!write(m_workers[static_cast<std::size_t>(n)]->cancelFd, &one, sizeof one);
}

void CZelkIEParserManager::WakeWaiters()
{
    {
        std::scoped_lock lock(m_lock); // a waiter between its check and its wait sees it
    }
    m_changed.notify_all();
}

void CZelkIEParserManager::ReleaseAll()
{
    std::unique_lock lock(m_lock);
    m_released = true;
    for (int n = 0; n < kWorkers; ++n) {
        // Only borrowed workers are cancelled; their Process returns, their borrowers call
        // ReleaseWorker, and that lets the wait below finish.
        if (!m_free.test(static_cast<std::size_t>(n)))
            CancelWorker(n);
    }
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_free.all(); });
    lock.unlock();
    for (auto& worker : m_workers)
        worker->client.EndWorker();
}

int CZelkIEParserManager::FreeWorkers() const
{
    std::scoped_lock lock(m_lock);
    return static_cast<int>(m_free.count());
}

bool CZelkIEParserManager::WaitForPool(const std::function<bool(int, int)>& ready,
                                       std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [&] {
        // Borrowed is kWorkers minus the free count; for example, 3 free gives 7 borrowed.
        return ready(kWorkers - static_cast<int>(m_free.count()), m_waiting);
    });
}
