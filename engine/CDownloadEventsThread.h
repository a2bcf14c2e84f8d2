#pragma once
// The thread on which one FileDownload runs its transfers. It starts each
// transfer (1335), drives it through its curl multi handle while serving its
// messages, checks the idle time on a 1000 ms tick (1337), drops the owner's
// reference on release (1336) and ends on 1338.
//
// Lifetime: the running thread owns this object and deletes it as it ends,
// then sets the end event that 1338 carried. Only its FileDownload
// and its own tick post to it, and the FileDownload posts nothing after 1338.
#include "engine/CurlMulti.h"
#include "platform/MessageQueue.h"
#include "platform/TimerQueue.h"
#include "platform/Waitable.h"

#include <cstdint>
#include <mutex>

class FileDownload;

constexpr std::uint32_t WM_BEGIN_FD = 1335;         // lParam: the FileDownload
constexpr std::uint32_t WM_RELEASE_FD = 1336;       // lParam: the FileDownload
constexpr std::uint32_t WM_CHECK_TIMEOUT_FD = 1337; // lParam: 0
constexpr std::uint32_t WM_END_THREAD_FD = 1338;    // lParam: event set once the thread is gone

class CDownloadEventsThread
{
public:
    // A new running thread at below-normal priority, or null when the system
    // gave none.
    static CDownloadEventsThread* Start();

    // Queues a message and wakes a running transfer's wait; any thread.
    bool Post(std::uint32_t message, std::intptr_t lParam);

    CDownloadEventsThread(const CDownloadEventsThread&) = delete;
    CDownloadEventsThread& operator=(const CDownloadEventsThread&) = delete;

private:
    CDownloadEventsThread() = default;
    ~CDownloadEventsThread();

    void Run();
    void DrainMessages();
    void Dispatch(platform::ThreadMessage& message);
    void OnBeginDownload(FileDownload* download);
    void OnReleaseDownload(FileDownload* download);
    void OnCheckTimeout();
    void OnEndThread(platform::Event* endEvent);
    void DeleteTickTimer();

    std::mutex m_postLock; // a post's message and wake-up go together
    platform::MessageQueue m_queue;
    CurlMulti m_multi;
    FileDownload* m_download = nullptr; // the object served, once it started
    platform::TimerQueue::TimerId m_tick = platform::TimerQueue::kNoTimer;
    platform::Event* m_endEvent = nullptr;
    bool m_ending = false;
};
