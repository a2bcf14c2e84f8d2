#include "engine/EngineNotify.h"

#include <mutex>
#include <shared_mutex>

namespace {

// Callers share the lock for the length of one call; Register takes it alone,
// which is what lets it wait for calls under way.
std::shared_mutex g_lock;
IEngineNotify* g_receiver = nullptr;

template <class Call> void Forward(Call&& call)
{
    std::shared_lock lock(g_lock);
    if (g_receiver)
        call(*g_receiver);
}

} // namespace

void EngineNotify::Register(IEngineNotify* receiver)
{
    std::unique_lock lock(g_lock);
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
