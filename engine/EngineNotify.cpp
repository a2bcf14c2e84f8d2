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
    Forward([&](IEngineNotify& r) {
        r.PostPopup(std::move(title), std::move(text), durationMs, kind);
    });
}

void EngineNotify::OpenLastFile()
{
    Forward([](IEngineNotify& r) { r.PostOpenLastFile(); });
}
