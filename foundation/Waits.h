#pragma once
// Waits that keep the calling thread's messages flowing, and elapsed time on
// the 32-bit tick counter. On the GUI thread the toolkit's events are pumped;
// on an events thread, that thread's own queue.
#include "platform/Waitable.h"

#include <cstdint>

// Dispatches every message queued for the calling thread (and, on the GUI
// thread, its pending toolkit events), then returns. A pending quit request
// is left in place for the thread's main loop.
void PumpWaitingMessages();
// The same; kept under the design's name for the loops that used it.
void PumpMessagesOrQuit();

// Waits for object: first up to firstTimeoutMs without dispatching, then in
// slices of sliceMs, dispatching the calling thread's messages between them.
// True once the object is signalled; there is no overall limit.
bool WaitForObjectPumping(platform::Waitable& object, std::uint32_t firstTimeoutMs = 0,
                          std::uint32_t sliceMs = 500);

// True when more than ms milliseconds have passed since start on the tick
// counter, right across its wrap-around.
bool HasTimeElapsed(std::uint32_t start, std::uint32_t ms);
bool HasTimeElapsed(std::uint32_t start, std::uint32_t ms, std::uint32_t now);
