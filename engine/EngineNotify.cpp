/*
 * Passes engine events to one registered receiver; an event is dropped while no receiver is
 * registered. Every event goes through Forward, which holds a shared lock for the whole call, so
 * events from many threads may run together. Register takes the same lock exclusively.
 */
#include "engine/EngineNotify.h"

#include <mutex>
#include <shared_mutex>

namespace {

// Callers share the lock for the length of one call; Register takes it alone,
// which is what lets it wait for calls under way. Never destroyed, so engine
// objects that go at exit may still notify.
std::shared_mutex& Lock()
{
    static std::shared_mutex* const lock = new std::shared_mutex;
    return *lock;
}

IEngineNotify* g_receiver = nullptr;

template <class Call> void Forward(Call&& call)
{
    std::shared_lock lock(Lock());
    if (g_receiver)
        call(*g_receiver);
}

} // namespace

// Register waits for calls already under way. So once Register(nullptr) returns, no call to the
// old receiver is running and none can start, and that receiver may then be destroyed.
void EngineNotify::Register(IEngineNotify* receiver)
{
    std::unique_lock lock(Lock());
    g_receiver = receiver;
}

void EngineNotify::ReflectStatus()
{
    Forward([](IEngineNotify& r) { r.PostReflectStatus(); });
}

void EngineNotify::UpdateTitle()
{
    Forward([](IEngineNotify& r) { r.PostUpdateTitle(); });
}

void EngineNotify::Popup(std::wstring title, std::wstring text, std::uint32_t durationMs, int kind)
{
    // Forward calls the lambda at most once, before it returns. That is enough to capture the
    // strings by reference and move them into the receiver.
    Forward([&](IEngineNotify& r) {
        r.PostPopup(std::move(title), std::move(text), durationMs, kind);
    });
}

void EngineNotify::OpenLastFile()
{
    Forward([](IEngineNotify& r) { r.PostOpenLastFile(); });
}

void EngineNotify::RunCommand(std::uint32_t commandId)
{
    Forward([&](IEngineNotify& r) { r.PostRunCommand(commandId); });
}

void EngineNotify::Notification(std::uint32_t titleId, std::uint32_t textId,
                                std::wstring fallbackTitle, std::wstring fallbackText,
                                std::uint32_t durationMs, int style)
{
    Forward([&](IEngineNotify& r) {
        r.PostNotification(titleId, textId, std::move(fallbackTitle), std::move(fallbackText),
                           durationMs, style);
    });
}

void EngineNotify::SaveAppSettings()
{
    Forward([](IEngineNotify& r) { r.PostSaveAppSettings(); });
}

void EngineNotify::OpenWebLogin()
{
    Forward([](IEngineNotify& r) { r.PostOpenWebLogin(); });
}

void EngineNotify::OpenResultView(CZelkVirtualLV* source, std::wstring titleText)
{
    Forward([&](IEngineNotify& r) { r.PostOpenResultView(source, std::move(titleText)); });
}

void EngineNotify::CloseResultViews(CZelkVirtualLV* source)
{
    Forward([&](IEngineNotify& r) { r.PostCloseResultViews(source); });
}
