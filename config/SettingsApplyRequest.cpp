#include "config/SettingsApplyRequest.h"

#include "engine/CZelkMainCore.h"

#include <utility>

namespace {

ApplySettingsHook& Hook()
{
    static ApplySettingsHook hook;
    return hook;
}

} // namespace

void RequestApplySettings()
{
    if (Hook()) {
        Hook()();
        return;
    }
    // The project's parsers and filters keep their settings; the engine's
    // limits, queue filters and transfers take the new ones.
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->ApplySettingsAsync(false);
}

ApplySettingsHook SetApplySettingsHook(ApplySettingsHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}
