#include "engine/CDownloadEventsThread.h"

#include "engine/DownloadErrors.h"
#include "engine/FileDownload.h"
#include "platform/Tick.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr std::uint32_t kTickMs = 1000;
// How long the thread sleeps at most with no download to watch.
constexpr int kIdleWaitMs = 60000;
// libcurl's default for each transfer in a multi handle.
constexpr long kConnectionsPerDownload = 4;

// The running transfer threads; a thread leaves the list as its last
// download goes, under the lock, so none is handed out while it ends.
std::mutex& ThreadsLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<CDownloadEventsThread*>& Threads()
{
    static auto* threads = new std::vector<CDownloadEventsThread*>;
    return *threads;
}

} // namespace

CDownloadEventsThread* CDownloadEventsThread::Attach()
{
    std::scoped_lock lock(ThreadsLock());
    std::vector<CDownloadEventsThread*>& threads = Threads();
    const auto least = std::min_element(threads.begin(), threads.end(),
                                        [](auto* a, auto* b) { return a->m_users < b->m_users; });
    CDownloadEventsThread* const leastBusy = least == threads.end() ? nullptr : *least;
    if (leastBusy && static_cast<int>(threads.size()) >= kThreadCount) {
        ++leastBusy->m_users;
        return leastBusy;
    }
    auto* thread = new (std::nothrow) CDownloadEventsThread;
    try {
        if (thread)
            threads.push_back(thread);
    } catch (const std::bad_alloc&) {
        delete std::exchange(thread, nullptr);
    }
    if (thread && !Start(thread)) {
        threads.pop_back();
        delete std::exchange(thread, nullptr);
    }
    // Without a new thread, a running one takes the download.
    if (!thread)
        thread = leastBusy;
    if (thread)
        ++thread->m_users;
    return thread;
}

bool CDownloadEventsThread::Start(CDownloadEventsThread* thread)
{
    try {
        std::thread([thread] {
            thread->Run();
            // A post still inside Post (its wake-up) must finish first.
            { std::scoped_lock lock(thread->m_postLock); }
            platform::Event* const endEvent = thread->m_endEvent;
            delete thread;
            // Only now is everything of the thread gone.
            if (endEvent)
                endEvent->Set();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool CDownloadEventsThread::Post(std::uint32_t message, std::intptr_t lParam)
{
    std::scoped_lock lock(m_postLock);
    try {
        m_queue.Post(message, 0, lParam);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (m_mayWait.load())
        m_multi.Wakeup();
    return true;
}

void CDownloadEventsThread::Run()
{
    pthread_setname_np(pthread_self(), "zelk-transfer");
    // Below normal, so downloads yield to the window and the parsers.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), getpriority(PRIO_PROCESS, 0) + 1);
    while (!m_ending) {
        DrainMessages();
        if (m_ending)
            break;
        ServeTransfers();
        CheckTimeouts();
        WaitForWork();
    }
}

void CDownloadEventsThread::DrainMessages()
{
    platform::ThreadMessage message;
    while (!m_ending && m_queue.Peek(message, true))
        Dispatch(message);
}

void CDownloadEventsThread::Dispatch(platform::ThreadMessage& message)
{
    switch (message.message) {
    case WM_BEGIN_FD:
        OnBeginDownload(reinterpret_cast<FileDownload*>(message.lParam));
        break;
    case WM_RELEASE_FD:
        OnReleaseDownload(reinterpret_cast<FileDownload*>(message.lParam));
        break;
    case WM_END_THREAD_FD:
        OnDownloadGone(reinterpret_cast<platform::Event*>(message.lParam));
        break;
    default:
        break;
    }
}

void CDownloadEventsThread::OnBeginDownload(FileDownload* download)
{
    if (!download)
        return;
    if (std::find(m_downloads.begin(), m_downloads.end(), download) == m_downloads.end()) {
        try {
            m_downloads.push_back(download);
        } catch (const std::bad_alloc&) {
            download->Finish(E_OUTOFMEMORY); // a transfer not watched would never end
            return;
        }
    }
    if (m_downloads.size() == 1)
        m_nextTick = platform::TickCount() + kTickMs;
    // As many connections kept per download as a multi of its own would
    // keep: libcurl's own measure, the transfers running at the moment, is
    // too few while most downloads wait between pages, and every page would
    // open a connection anew.
    m_multi.SetMaxConnections(kConnectionsPerDownload * static_cast<long>(m_downloads.size()));
    download->LoadFromThread(m_multi);
}

void CDownloadEventsThread::OnReleaseDownload(FileDownload* download)
{
    if (!download)
        return;
    download->EndTransfer(m_multi);
    std::erase(m_downloads, download);
    download->Release(); // deletes it when this was the last reference
}

void CDownloadEventsThread::OnDownloadGone(platform::Event* goneEvent)
{
    {
        std::scoped_lock lock(ThreadsLock());
        if (--m_users == 0) {
            std::erase(Threads(), this);
            m_ending = true;
            m_endEvent = goneEvent; // set once the thread is gone
            return;
        }
    }
    if (goneEvent)
        goneEvent->Set();
}

// Ends the transfers whose downloads were aborted, then runs the others. Time
// a download held the thread in its data callback (the bandwidth limit) is
// idle time for none of the downloads sharing the thread.
void CDownloadEventsThread::ServeTransfers()
{
    for (FileDownload* download : m_downloads)
        if (download->m_abortRequested)
            download->EndTransfer(m_multi);
    m_multi.Perform([this](CURL* easy, CURLcode code) {
        if (FileDownload* download = FindByHandle(easy))
            download->OnTransferDone(m_multi, code);
    });
    if (const std::uint32_t held = FileDownload::TakeHeldTime())
        for (FileDownload* download : m_downloads)
            download->ExcuseIdleTime(held);
}

FileDownload* CDownloadEventsThread::FindByHandle(CURL* easy) const
{
    for (FileDownload* download : m_downloads)
        if (download->m_request.Handle() == easy)
            return download;
    return nullptr;
}

void CDownloadEventsThread::CheckTimeouts()
{
    if (m_downloads.empty())
        return;
    const std::uint32_t now = platform::TickCount();
    if (static_cast<std::int32_t>(now - m_nextTick) < 0)
        return;
    m_nextTick = now + kTickMs;
    // A check may end a download, whose owner may then start it again here.
    const std::vector<FileDownload*> downloads = m_downloads;
    for (FileDownload* download : downloads)
        if (download->IsTimedOut())
            download->AbortWithResult(INET_E_CONNECTION_TIMEOUT);
}

// Sleeps until a transfer can go on, the next check is due or a message
// comes.
void CDownloadEventsThread::WaitForWork()
{
    int timeoutMs = kIdleWaitMs;
    if (!m_downloads.empty()) {
        const auto left = static_cast<std::int32_t>(m_nextTick - platform::TickCount());
        timeoutMs = std::clamp<std::int32_t>(left, 0, kTickMs);
    }
    m_mayWait = true;
    // A message posted before the flag was seen is taken first.
    if (m_queue.Size() == 0 && timeoutMs > 0)
        m_multi.Wait(timeoutMs);
    m_mayWait = false;
}
