/*
 * Holds a thread's messages in a deque under one mutex: posters append and wake a sleeping getter,
 * and the owner takes messages from the front. A quit flag makes Get return false once the deque
 * is empty. AcquireLocked reports the queue ready while messages or a quit are pending.
 */
#include "platform/MessageQueue.h"

#include <chrono>

namespace platform {

namespace {
// Each thread has its own pointer, set only by SetCurrent on that thread.
thread_local MessageQueue* t_current = nullptr;
}

void MessageQueue::Post(ThreadMessage message)
{
    std::unique_lock lock(m_lock);
    m_messages.push_back(std::move(message));
    NotifyGetters(lock, false);
}

void MessageQueue::NotifyGetters(std::unique_lock<std::mutex>& lock, bool all)
{
    WakeWaitersLocked();
    // The count is read under the lock; with no getter asleep, no notify is sent.
    const bool asleep = m_gettersAsleep > 0;
    lock.unlock();
    if (!asleep)
        return;
    // A quit must release every getter; a message needs only one.
    if (all)
        m_arrived.notify_all();
    else
        m_arrived.notify_one();
}

void MessageQueue::Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                        std::unique_ptr<MessagePayload> payload)
{
    Post(ThreadMessage{message, wParam, lParam, std::move(payload)});
}

bool MessageQueue::GetFor(ThreadMessage& out, std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_lock);
    // Queued messages are still handed out after a quit, so Get returns false only once the deque
    // is empty.
    const auto ready = [this] { return !m_messages.empty() || m_quit; };
    if (!ready()) {
        ++m_gettersAsleep;
        if (timeoutMs == kInfinite)
            m_arrived.wait(lock, ready);
        else
            m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
        --m_gettersAsleep;
    }
    if (m_messages.empty())
        return false; // timed out, or only the quit request is left
    out = std::move(m_messages.front());
    m_messages.pop_front();
    return true;
}

bool MessageQueue::Get(ThreadMessage& out)
{
    return GetFor(out, kInfinite);
}

bool MessageQueue::Peek(ThreadMessage& out, bool remove)
{
    std::scoped_lock lock(m_lock);
    if (m_messages.empty())
        return false;
    if (remove) {
        out = std::move(m_messages.front());
        m_messages.pop_front();
    } else {
        // Only the numbers are copied; the payload stays with the queued message, and out's own
        // payload is released.
        const ThreadMessage& head = m_messages.front();
        out.message = head.message;
        out.wParam = head.wParam;
        out.lParam = head.lParam;
        out.payload.reset();
    }
    return true;
}

void MessageQueue::PostQuit(int exitCode)
{
    std::unique_lock lock(m_lock);
    m_quit = true;
    m_exitCode = exitCode;
    NotifyGetters(lock, true);
}

bool MessageQueue::IsQuitPosted() const
{
    std::scoped_lock lock(m_lock);
    return m_quit;
}

int MessageQueue::ExitCode() const
{
    std::scoped_lock lock(m_lock);
    return m_exitCode;
}

std::size_t MessageQueue::Size() const
{
    std::scoped_lock lock(m_lock);
    return m_messages.size();
}

void MessageQueue::SetDispatcher(Dispatcher dispatcher)
{
    std::scoped_lock lock(m_lock);
    m_dispatcher = std::move(dispatcher);
}

void MessageQueue::Dispatch(ThreadMessage& message)
{
    Dispatcher dispatcher;
    {
        std::scoped_lock lock(m_lock);
        // The dispatcher is copied under the lock and called outside it, so a handler can post to
        // this queue without deadlock.
        dispatcher = m_dispatcher;
    }
    if (dispatcher)
        dispatcher(message);
}

MessageQueue* MessageQueue::Current()
{
    return t_current;
}

void MessageQueue::SetCurrent(MessageQueue* queue)
{
    t_current = queue;
}

bool MessageQueue::AcquireLocked()
{
    return !m_messages.empty() || m_quit;
}

} // namespace platform
