#pragma once
// A thread's message queue: post from any thread, take on the owning thread,
// peek, and a quit request that the owner sees after the messages before it.
// Message numbers are those of the design (1345 events, 1347 end, ...).
#include "platform/Waitable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace platform {

// A heap record carried by a message; freed with the message when it is
// never delivered.
struct MessagePayload
{
    virtual ~MessagePayload() = default;
};

struct ThreadMessage
{
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::unique_ptr<MessagePayload> payload;
};

class MessageQueue : public Waitable
{
public:
    using Dispatcher = std::function<void(ThreadMessage&)>;

    MessageQueue() = default;

    void Post(ThreadMessage message);
    void Post(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0,
              std::unique_ptr<MessagePayload> payload = nullptr);

    // Blocks until a message arrives; false (and out untouched) once a quit
    // request is the next thing in the queue.
    bool Get(ThreadMessage& out);
    // Like Get with a time-out; false on time-out or quit.
    bool GetFor(ThreadMessage& out, std::uint32_t timeoutMs);
    // Takes (remove) or copies the head's numbers (no payload) when there is one.
    bool Peek(ThreadMessage& out, bool remove);

    // Quit requests stay pending: pumping never consumes them.
    void PostQuit(int exitCode);
    bool IsQuitPosted() const;
    int ExitCode() const;
    std::size_t Size() const;

    // How the owning thread handles a message taken while it pumps inside a wait.
    void SetDispatcher(Dispatcher dispatcher);
    void Dispatch(ThreadMessage& message);

    // The queue of the calling thread, or null when it has none.
    static MessageQueue* Current();
    // Makes queue the calling thread's queue (null detaches it).
    static void SetCurrent(MessageQueue* queue);

protected:
    bool AcquireLocked() override;

private:
    // Wakes sleeping Gets after the lock is given back, so a woken thread
    // does not run into the poster still holding it.
    void NotifyGetters(std::unique_lock<std::mutex>& lock, bool all);

    std::deque<ThreadMessage> m_messages;
    // Get sleeps here, apart from the waits on several objects.
    std::condition_variable m_arrived;
    int m_gettersAsleep = 0;
    bool m_quit = false;
    int m_exitCode = 0;
    Dispatcher m_dispatcher;
};

} // namespace platform
