#pragma once
// The bandwidth presets of the ribbon and the tray menu: "High priority",
// "Normal", "Low priority" (the levels "HighLimit", "NormalLimit",
// "LowLimit", KB per second) and "Unlimited". Choosing one sets the engine's
// limiter, "CurrentLimit" (1, 2, 3, or 0) and the check marks: exactly one
// preset is checked. A level that was never set (0) first opens the network
// preferences, where the user can set it; left at 0, "Unlimited" it is.
// UI thread.
#include <functional>

class CCommandStateTable;

// One of ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE; the
// settings file is written. openNetworkPreferences runs for an unset level.
void SetBandwidthLimit(int command, CCommandStateTable& commands,
                       const std::function<void()>& openNetworkPreferences);
// The same without asking and without writing the settings file (the
// window's start). While the week schedule drives the limiter, only the
// check marks are set.
void ApplyBandwidthPreset(int command, CCommandStateTable& commands);

// The preset "CurrentLimit" names when its level is set, else Unlimited:
// what the window applies when it opens.
int SavedBandwidthPreset();

// The preset's level in KB per second (0 for Unlimited or another command).
int BandwidthPresetLevel(int command);
