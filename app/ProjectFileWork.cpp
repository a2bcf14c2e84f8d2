/*
 * Runs one piece of work at a time on a worker thread while the calling UI thread polls for its
 * end, refreshing the progress dialog and yielding only to UI-category events between short waits.
 * g_busy is set before the worker starts and cleared only after join, so IsProjectFileBusy reports
 * true for the whole span and a second call returns false at once.
 */
#include "app/ProjectFileWork.h"

#include "app/CSaveDialog.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

bool g_busy = false;
std::function<void()> g_waitHook;

} // namespace

bool IsProjectFileBusy()
{
    return g_busy;
}

void SetProjectFileWaitHook(std::function<void()> hook)
{
    g_waitHook = std::move(hook);
}

bool RunProjectFileWork(CSaveDialog& dialog, const std::function<bool()>& work)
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
        dialog.ShowLatest();
        if (g_waitHook)
            g_waitHook();
        // Repaints; input, timers and wx's queued events wait.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        lock.lock();
        // With the predicate, the wait ends as soon as done is set, so the loop turns at least
        // every 20 ms and leaves without a stale extra pass.
        finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
    }
    lock.unlock();
    worker.join();
    dialog.ShowLatest();
    g_busy = false;
    return answer;
}
