#include "app/ProjectFileWork.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

bool g_busy = false;

} // namespace

bool IsProjectFileBusy()
{
    return g_busy;
}

bool RunProjectFileWork(const std::function<bool()>& work)
{
    if (g_busy)
        return false;
    g_busy = true;
    wxWindowDisabler disabler;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool answer = false;
    std::thread worker([&] {
        const bool result = work();
        std::scoped_lock lock(mutex);
        answer = result;
        done = true;
        finished.notify_one();
    });
    std::unique_lock lock(mutex);
    while (!done) {
        lock.unlock();
        // Repaints and the progress bar's updates; input and timers wait.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_THREAD);
        lock.lock();
        finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
    }
    lock.unlock();
    worker.join();
    g_busy = false;
    return answer;
}
