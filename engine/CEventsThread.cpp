#include "engine/CEventsThread.h"

#include "engine/CZelkEventsManager.h"
#include "engine/ZK_EVENT.h"

#include <system_error>
#include <utility>

CEventsThread::CEventsThread(CZelkEventsManager* owner) : m_owner(owner) {}

CEventsThread::~CEventsThread() = default;

bool CEventsThread::Start()
{
    try {
        // The running thread keeps this object alive until its loop is over.
        m_thread = std::thread([self = shared_from_this()] { self->Run(); });
    } catch (const std::system_error&) {
        m_closed = true;
        return false;
    }
    m_threadId = m_thread.get_id();
    m_handleStored = true;
    m_handleStored.notify_all();
    return true;
}

bool CEventsThread::IsCurrentThread() const
{
    return m_threadId.load() == std::this_thread::get_id();
}

bool CEventsThread::PostEvent(std::unique_ptr<ZK_EVENT>&& record, CZelkEventsManager* target)
{
    if (m_closed)
        return false;
    try {
        m_queue.Post(WM_PROCESS_EVENT, 0, reinterpret_cast<std::intptr_t>(target),
                     std::move(record));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CEventsThread::PostEnd(platform::Event* endEvent)
{
    try {
        m_queue.Post(WM_END_EVENTS_THREAD, 0, reinterpret_cast<std::intptr_t>(endEvent));
    } catch (const std::bad_alloc&) {
        // Without memory for the message the thread is told directly.
        if (endEvent)
            AddEndEvent(endEvent);
        m_closed = true;
        m_queue.PostQuit(0);
    }
}

void CEventsThread::AddEndEvent(platform::Event* endEvent)
{
    if (!endEvent)
        return;
    {
        std::scoped_lock lock(m_stateLock);
        if (!m_finished) {
            m_endEvents.push_back(endEvent);
            return;
        }
    }
    endEvent->Set();
}

void CEventsThread::StopAndJoin()
{
    if (IsCurrentThread()) {
        EndFromInside(false);
        return;
    }
    PostEnd(nullptr);
    if (m_thread.joinable())
        m_thread.join();
}

void CEventsThread::EndFromInside(bool deleteOwner)
{
    m_ending = true;
    m_deleteOwner = m_deleteOwner || deleteOwner;
    m_closed = true;
    // A wait that pumps this queue stops dispatching once a quit is pending.
    m_queue.PostQuit(0);
}

bool CEventsThread::TakeOwnership()
{
    std::scoped_lock lock(m_stateLock);
    if (m_ownerDecided)
        return false;
    m_ownsOwner = true;
    return true;
}

void CEventsThread::OwnerGoneInside()
{
    EndFromInside(false);
    m_owner = nullptr;
    m_deleteOwner = false;
    {
        std::scoped_lock lock(m_stateLock);
        m_ownsOwner = false;
        m_ownerDecided = true;
    }
    // Nobody will join a thread whose owner is gone; it ends by itself.
    if (m_thread.joinable())
        m_thread.detach();
}

void CEventsThread::Run()
{
    // Also stored by Start; an event may ask before Start gets there.
    m_threadId = std::this_thread::get_id();
    m_handleStored.wait(false);
    platform::MessageQueue::SetCurrent(&m_queue);
    m_queue.SetDispatcher([this](platform::ThreadMessage& message) { Dispatch(message); });
    platform::ThreadMessage message;
    while (!m_ending && m_queue.Get(message)) {
        Dispatch(message);
        message = {}; // frees a record that was not consumed
    }
    Finish();
}

void CEventsThread::Dispatch(platform::ThreadMessage& message)
{
    switch (message.message) {
    case WM_PROCESS_EVENT:
        OnProcessEvent(message);
        break;
    case WM_END_EVENTS_THREAD:
        OnEndThread(message);
        break;
    default:
        break;
    }
}

void CEventsThread::OnProcessEvent(platform::ThreadMessage& message)
{
    auto* target = reinterpret_cast<CZelkEventsManager*>(message.lParam);
    auto* record = dynamic_cast<ZK_EVENT*>(message.payload.get());
    // After an end request or a deletion nothing more reaches the owner.
    if (!record || !target || m_ending || target != m_owner)
        return;
    const std::uint32_t type = record->type;
    const std::int32_t value = record->value;
    platform::Event* const done = std::exchange(record->doneEvent, nullptr);
    message.payload.reset();
    if (!target->OnEvent(type, value))
        EndFromInside(false);
    if (done)
        done->Set();
}

void CEventsThread::OnEndThread(platform::ThreadMessage& message)
{
    AddEndEvent(reinterpret_cast<platform::Event*>(message.lParam));
    EndFromInside(false);
}

void CEventsThread::Finish()
{
    DeleteOwnerIfDue();
    m_queue.SetDispatcher(nullptr);
    platform::MessageQueue::SetCurrent(nullptr);
    for (platform::Event* endEvent : DrainEndEvents())
        endEvent->Set();
}

void CEventsThread::DeleteOwnerIfDue()
{
    bool deleteOwner;
    {
        std::scoped_lock lock(m_stateLock);
        m_ownerDecided = true;
        deleteOwner = m_owner && (m_deleteOwner || m_ownsOwner);
    }
    if (deleteOwner)
        m_owner->DeleteOnOwnThread();
}

// Frees every message left, keeping the end events of late end requests, and
// closes the list so that later end events are set at once.
std::vector<platform::Event*> CEventsThread::DrainEndEvents()
{
    platform::ThreadMessage message;
    std::vector<platform::Event*> late;
    while (m_queue.Peek(message, true)) {
        if (message.message == WM_END_EVENTS_THREAD && message.lParam)
            late.push_back(reinterpret_cast<platform::Event*>(message.lParam));
        message = {};
    }
    std::scoped_lock lock(m_stateLock);
    m_finished = true;
    late.insert(late.begin(), m_endEvents.begin(), m_endEvents.end());
    m_endEvents.clear();
    return late;
}
