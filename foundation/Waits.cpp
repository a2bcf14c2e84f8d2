#include "foundation/Waits.h"

#include "platform/MessageQueue.h"
#include "platform/Tick.h"
#include "platform/UiPump.h"

#include <algorithm>

void PumpWaitingMessages()
{
    platform::PumpUiEvents();
    platform::MessageQueue* queue = platform::MessageQueue::Current();
    if (!queue)
        return;
    platform::ThreadMessage message;
    while (queue->Peek(message, true))
        queue->Dispatch(message);
}

void PumpMessagesOrQuit()
{
    PumpWaitingMessages();
}

namespace {

// Dispatches queued messages one by one, stopping as soon as object is set.
bool DispatchUntilSignalled(platform::MessageQueue& queue, platform::Waitable& object)
{
    platform::ThreadMessage message;
    while (queue.Peek(message, true)) {
        queue.Dispatch(message);
        if (platform::WaitFor(object, 0))
            return true;
    }
    return false;
}

} // namespace

bool WaitForObjectPumping(platform::Waitable& object, std::uint32_t firstTimeoutMs,
                          std::uint32_t sliceMs)
{
    if (platform::WaitFor(object, firstTimeoutMs))
        return true;
    // The toolkit's input cannot be waited on with our objects, so the GUI
    // thread waits in short steps and pumps between them.
    const bool ui = platform::IsUiThread();
    const std::uint32_t step = ui ? std::min<std::uint32_t>(sliceMs, 15) : sliceMs;
    for (;;) {
        if (ui) {
            platform::PumpUiEvents();
            if (platform::WaitFor(object, 0))
                return true;
        }
        platform::MessageQueue* queue = platform::MessageQueue::Current();
        // A pending quit keeps the queue signalled: then wait on the object alone.
        if (queue && !queue->IsQuitPosted()) {
            if (DispatchUntilSignalled(*queue, object))
                return true;
            if (platform::WaitForAny({&object, queue}, step) == 0)
                return true;
        } else if (platform::WaitFor(object, step)) {
            return true;
        }
    }
}

bool HasTimeElapsed(std::uint32_t start, std::uint32_t ms, std::uint32_t now)
{
    return platform::TicksSince(start, now) > ms;
}

bool HasTimeElapsed(std::uint32_t start, std::uint32_t ms)
{
    return HasTimeElapsed(start, ms, platform::TickCount());
}
