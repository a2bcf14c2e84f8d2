#pragma once
// The hook through which a wait on the GUI thread keeps the toolkit's events
// flowing. The GUI installs it at start-up; without it no thread is the GUI
// thread.
#include <functional>

namespace platform {

// Makes the calling thread the GUI thread; pump dispatches its pending
// toolkit events and returns. An empty function removes the hook.
void SetUiPump(std::function<void()> pump);
bool IsUiThread();
// Runs the GUI thread's pump; does nothing on any other thread.
void PumpUiEvents();

} // namespace platform
