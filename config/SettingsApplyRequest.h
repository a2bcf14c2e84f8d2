#pragma once
// Asks the running engine to re-read the settings after a settings sheet or
// page was confirmed (CZelkMainCore::ApplySettingsAsync, handled on the
// core's thread); nothing without an engine core. Tests divert the requests
// to count them. UI thread.
#include <functional>

void RequestApplySettings();

using ApplySettingsHook = std::function<void()>;
// Sends later requests to hook instead (empty: to the engine again); returns
// the hook it replaces.
ApplySettingsHook SetApplySettingsHook(ApplySettingsHook hook);
