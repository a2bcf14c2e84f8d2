#include "engine/CDownloadEventsThread.h"

#include "engine/DownloadErrors.h"
#include "engine/FileDownload.h"

#include <sys/resource.h>
#include <unistd.h>

#include <new>
#include <system_error>
#include <thread>

namespace {

constexpr std::uint32_t kTickMs = 1000;
// How long a transfer's wait lasts at most between looks at the queue.
constexpr int kWaitMs = 1000;

} // namespace

CDownloadEventsThread* CDownloadEventsThread::Start()
{
    auto* thread = new (std::nothrow) CDownloadEventsThread;
    if (!thread)
        return nullptr;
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
        delete thread;
        return nullptr;
    }
    return thread;
}

CDownloadEventsThread::~CDownloadEventsThread()
{
    DeleteTickTimer();
}

bool CDownloadEventsThread::Post(std::uint32_t message, std::intptr_t lParam)
{
    std::scoped_lock lock(m_postLock);
    try {
        m_queue.Post(message, 0, lParam);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_multi.Wakeup();
    return true;
}

void CDownloadEventsThread::Run()
{
    // Below normal, so downloads yield to the window and the parsers.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), getpriority(PRIO_PROCESS, 0) + 1);
    while (!m_ending) {
        if (m_download && m_download->IsBindingOn(m_multi)) {
            m_download->ServeTransfer(m_multi);
            if (m_download->IsBindingOn(m_multi))
                m_multi.Wait(kWaitMs);
            DrainMessages();
            continue;
        }
        platform::ThreadMessage message;
        if (!m_queue.Get(message))
            break;
        Dispatch(message);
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
    case WM_CHECK_TIMEOUT_FD:
        OnCheckTimeout();
        break;
    case WM_END_THREAD_FD:
        OnEndThread(reinterpret_cast<platform::Event*>(message.lParam));
        break;
    default:
        break;
    }
}

void CDownloadEventsThread::OnBeginDownload(FileDownload* download)
{
    if (!download)
        return;
    m_download = download;
    download->LoadFromThread(m_multi);
    if (m_tick == platform::TimerQueue::kNoTimer)
        m_tick = platform::TimerQueue::Default().Create(
            kTickMs, kTickMs, [this] { Post(WM_CHECK_TIMEOUT_FD, 0); });
}

void CDownloadEventsThread::OnCheckTimeout()
{
    if (m_download && m_download->IsTimedOut())
        m_download->AbortWithResult(INET_E_CONNECTION_TIMEOUT);
}

void CDownloadEventsThread::OnReleaseDownload(FileDownload* download)
{
    DeleteTickTimer();
    if (!download)
        return;
    download->EndTransfer(m_multi);
    m_download = nullptr;
    download->Release(); // deletes it when this was the last reference
}

void CDownloadEventsThread::OnEndThread(platform::Event* endEvent)
{
    m_endEvent = endEvent;
    DeleteTickTimer();
    m_ending = true;
}

// The tick's callback posts to this object, so it is gone before the object.
void CDownloadEventsThread::DeleteTickTimer()
{
    if (m_tick == platform::TimerQueue::kNoTimer)
        return;
    platform::TimerQueue::Default().Cancel(m_tick, true);
    m_tick = platform::TimerQueue::kNoTimer;
}
