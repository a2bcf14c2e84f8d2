#pragma once
// A transfer thread: one of a few threads, each driving one curl multi handle
// that holds the transfers of every FileDownload attached to it. For each
// download it starts the transfer (1335), runs it while serving its messages,
// checks the idle time of every download it serves once a second, and on
// release (1336) ends the transfer and drops the owner's reference. A
// download's object posts 1338 once it is gone; the thread ends with its
// last download.
//
// Threads are shared rather than one per download: fifty downloads on fifty
// threads cost a wake-up and a sleep per page each, and every thread its own
// allocator caches.
//
// Lifetime: the running thread owns this object and deletes it as it ends,
// then sets the end event that the last 1338 carried. Only the attached
// downloads post to it, and a download posts nothing after its 1338.
#include "engine/CurlMulti.h"
#include "platform/MessageQueue.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class FileDownload;

constexpr std::uint32_t WM_BEGIN_FD = 1335;      // lParam: the FileDownload
constexpr std::uint32_t WM_RELEASE_FD = 1336;    // lParam: the FileDownload
constexpr std::uint32_t WM_END_THREAD_FD = 1338; // lParam: event set once the download's
                                                 // share of the thread is gone

class CDownloadEventsThread
{
public:
    // Threads at most. One thread keeps fifty slots busy at about a third of
    // a core at 2,000 pages a second; two leave room for faster sites.
    static constexpr int kThreadCount = 2;

    // A running thread for one more download: a new one while fewer than
    // kThreadCount run, else the one serving the fewest downloads; null when
    // the system gave none. The download later posts 1338 exactly once.
    static CDownloadEventsThread* Attach();

    // Queues a message and wakes the thread; any thread.
    bool Post(std::uint32_t message, std::intptr_t lParam);

    CDownloadEventsThread(const CDownloadEventsThread&) = delete;
    CDownloadEventsThread& operator=(const CDownloadEventsThread&) = delete;

private:
    CDownloadEventsThread() = default;
    ~CDownloadEventsThread() = default;

    static bool Start(CDownloadEventsThread* thread);
    void Run();
    void DrainMessages();
    void Dispatch(platform::ThreadMessage& message);
    void OnBeginDownload(FileDownload* download);
    void OnReleaseDownload(FileDownload* download);
    void OnDownloadGone(platform::Event* goneEvent);
    void ServeTransfers();
    void CheckTimeouts();
    void WaitForWork();
    FileDownload* FindByHandle(CURL* easy) const;

    std::mutex m_postLock; // a post's message and wake-up go together
    platform::MessageQueue m_queue;
    CurlMulti m_multi;
    // Set while the thread may sleep in the multi's wait: only then does a
    // post pay for a wake-up.
    std::atomic<bool> m_mayWait{false};

    // On this thread only: the downloads begun and not released.
    std::vector<FileDownload*> m_downloads;
    std::uint32_t m_nextTick = 0;
    platform::Event* m_endEvent = nullptr;
    bool m_ending = false;

    int m_users = 0; // under the list of threads' lock
};
