#include "platform/UiPump.h"

#include <mutex>
#include <thread>

namespace platform {

namespace {
std::mutex g_lock;
std::function<void()> g_pump;
std::thread::id g_uiThread;
}

void SetUiPump(std::function<void()> pump)
{
    std::scoped_lock lock(g_lock);
    g_uiThread = pump ? std::this_thread::get_id() : std::thread::id();
    g_pump = std::move(pump);
}

bool IsUiThread()
{
    std::scoped_lock lock(g_lock);
    return g_pump && g_uiThread == std::this_thread::get_id();
}

void PumpUiEvents()
{
    std::function<void()> pump;
    {
        std::scoped_lock lock(g_lock);
        if (!g_pump || g_uiThread != std::this_thread::get_id())
            return;
        pump = g_pump;
    }
    pump();
}

} // namespace platform
