#include "platform/UiPump.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

namespace {
std::mutex g_lock;
std::function<void()> g_pump;
// Set only while a pump is installed. Read without the lock: every search of
// every parsing worker asks IsUiThread, and a shared lock there made them
// queue on each other.
std::atomic<std::thread::id> g_uiThread;
}

void SetUiPump(std::function<void()> pump)
{
    std::scoped_lock lock(g_lock);
    g_uiThread.store(pump ? std::this_thread::get_id() : std::thread::id());
    g_pump = std::move(pump);
}

bool IsUiThread()
{
    // No thread's id equals the default id, so without a pump no thread is
    // the GUI thread.
    return g_uiThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void PumpUiEvents()
{
    std::function<void()> pump;
    {
        std::scoped_lock lock(g_lock);
        if (!g_pump || g_uiThread.load() != std::this_thread::get_id())
            return;
        pump = g_pump;
    }
    pump();
}

} // namespace platform
