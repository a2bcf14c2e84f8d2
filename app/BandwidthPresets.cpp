/*
 * Maps the three bandwidth preset commands and Unlimited onto the engine limiter, the
 * "CurrentLimit" setting and the command check marks. kPresets ties each command to its
 * "CurrentLimit" code and to the setting holding its level in KB per second. SetPreset updates all
 * three together, so they never disagree. The public functions differ only in whether they ask for
 * a missing level, save the settings, or just read the saved choice.
 */
#include "app/BandwidthPresets.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"
#include "engine/BANDWIDTH_LIMIT.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>

namespace {

struct PRESET
{
    int command;
    int currentLimit; // the value of "CurrentLimit"
    const wchar_t* level;
};

constexpr PRESET kPresets[] = {{ID_LIMIT_HIGH, 1, L"HighLimit"},
                               {ID_LIMIT_NORMAL, 2, L"NormalLimit"},
                               {ID_LIMIT_LOW, 3, L"LowLimit"}};

const PRESET* PresetOf(int command)
{
    for (const PRESET& preset : kPresets)
        if (preset.command == command)
            return &preset;
    return nullptr;
}

} // namespace

int BandwidthPresetLevel(int command)
{
    const PRESET* preset = PresetOf(command);
    // Negative stored levels clamp to 0 and so count as unset; a HighLimit of -5 reads as 0.
    return preset ? std::max(theAppSettings.GetNumber(preset->level), 0) : 0;
}

namespace {

void CheckPreset(int checked, CCommandStateTable& commands)
{
    for (const int id : {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE})
        commands.SetChecked(id, id == checked);
}

// The preset's limit (none for an unset level or Unlimited), "CurrentLimit"
// and the check marks.
void SetPreset(const PRESET* preset, int level, CCommandStateTable& commands)
{
    const bool limited = preset && level != 0;
    theAppSettings.SetNumber(L"CurrentLimit", limited ? preset->currentLimit : 0);
    // A level of 100 becomes KilobytesToBytes(100); a 0 limit turns the limiter off.
    TheBandwidthLimit().SetLimit(limited ? BANDWIDTH_LIMIT::KilobytesToBytes(level) : 0,
                                 BANDWIDTH_LIMIT::kDefaultPeriod);
    CheckPreset(limited ? preset->command : ID_LIMIT_NONE, commands);
}

} // namespace

void SetBandwidthLimit(int command, CCommandStateTable& commands,
                       const std::function<void()>& openNetworkPreferences)
{
    const PRESET* preset = PresetOf(command);
    // Commands other than the four presets are ignored, and nothing is saved.
    if (!preset && command != ID_LIMIT_NONE)
        return;
    int level = BandwidthPresetLevel(command);
    if (preset && level == 0 && openNetworkPreferences) {
        openNetworkPreferences();
        // Read again, since the preferences may have stored a level; a level still at 0 falls
        // through to Unlimited.
        level = BandwidthPresetLevel(command);
    }
    SetPreset(preset, level, commands);
    SaveAppSettings();
}

void ApplyBandwidthPreset(int command, CCommandStateTable& commands)
{
    if (theAppSettings.GetBool(L"UseScheduler")) {
        CheckPreset(command, commands);
        return;
    }
    SetPreset(PresetOf(command), BandwidthPresetLevel(command), commands);
}

int SavedBandwidthPreset()
{
    const int current = theAppSettings.GetNumber(L"CurrentLimit");
    // Example: "CurrentLimit" 2 with NormalLimit 100 gives ID_LIMIT_NORMAL, but with NormalLimit 0
    // it gives ID_LIMIT_NONE.
    for (const PRESET& preset : kPresets)
        if (preset.currentLimit == current && BandwidthPresetLevel(preset.command) != 0)
            return preset.command;
    return ID_LIMIT_NONE;
}
