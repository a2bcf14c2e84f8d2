#pragma once
// The message-loop thread of one events manager. It takes the events posted to
// its queue one at a time, in posting order, and hands each to its owner's
// OnEvent. Waits on this thread that pump messages (WaitForObjectPumping)
// dispatch its events too.
//
// Lifetime: shared between the owner and the running thread, so the thread can
// outlive an owner that deleted itself from one of its own events. Only
// CZelkEventsManager drives it; every other caller talks to the manager.
//
// Threads: PostEvent and AddEndEvent from any thread; StopAndJoin
// from any thread but this one; EndFromInside and the owner-deletion calls
// only on this thread.
#include "platform/MessageQueue.h"
#include "platform/Waitable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CZelkEventsManager;
struct ZK_EVENT;

constexpr std::uint32_t WM_PROCESS_EVENT = 1345;     // wParam 0, payload ZK_EVENT, lParam target
constexpr std::uint32_t WM_END_EVENTS_THREAD = 1347; // lParam: event set when the thread is gone

class CEventsThread : public std::enable_shared_from_this<CEventsThread>
{
public:
    explicit CEventsThread(CZelkEventsManager* owner);
    ~CEventsThread();
    CEventsThread(const CEventsThread&) = delete;
    CEventsThread& operator=(const CEventsThread&) = delete;

    // Starts the loop; events posted before it wait in the queue. False when
    // the system gave no thread.
    bool Start();
    bool IsCurrentThread() const;

    // Queues one event (1345) and takes the record; false, leaving the record
    // with the caller, once the thread ends.
    bool PostEvent(std::unique_ptr<ZK_EVENT>&& record, CZelkEventsManager* target);
    // The event is set once the thread has ended (at once when it has).
    void AddEndEvent(platform::Event* endEvent);

    // From another thread: ends the thread after the events already queued and
    // waits for it.
    void StopAndJoin();
    // On this thread, from an event: handle nothing more and let the loop end
    // once the running event has returned; deleteOwner also deletes the owner
    // there.
    void EndFromInside(bool deleteOwner);
    // Hands the owner to the thread, which deletes it as it ends. False when
    // the thread has already ended and decided without it.
    bool TakeOwnership();
    // The owner is being destroyed on this thread: forget it and run on alone.
    void OwnerGoneInside();

private:
    // Queues the end request (1347); events queued before it are still handled.
    void PostEnd(platform::Event* endEvent);
    void Run();
    void Dispatch(platform::ThreadMessage& message);
    void OnProcessEvent(platform::ThreadMessage& message);
    void OnEndThread(platform::ThreadMessage& message);
    void Finish();
    void DeleteOwnerIfDue();
    std::vector<platform::Event*> DrainEndEvents();

    platform::MessageQueue m_queue;
    std::thread m_thread;
    std::atomic<std::thread::id> m_threadId;
    // Set once Start has stored m_thread; the thread waits for it before its
    // first event, so an object that ends itself at once never detaches a
    // thread handle that Start is still writing.
    std::atomic<bool> m_handleStored{false};

    // Touched only on this thread once it runs.
    CZelkEventsManager* m_owner;
    bool m_ending = false;
    bool m_deleteOwner = false;

    std::atomic<bool> m_closed{false}; // posts are refused

    std::mutex m_stateLock; // guards the members below
    bool m_ownsOwner = false;
    bool m_ownerDecided = false;
    bool m_finished = false;
    std::vector<platform::Event*> m_endEvents;
};
