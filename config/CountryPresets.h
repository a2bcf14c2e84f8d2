#pragma once
// Named presets of the country filter. A preset file is a settings document
// in which preset n holds its name under "Preset_n" and each filter key
// under "Key_n" (the bool "CUseEmailTLD" of preset 3 is "CUseEmailTLD_3").
// Presets are numbered from 1; the numbering of a file ends at the first
// number without a name. Any thread; the stores are the caller's.
#include "foundation/CZelkSettings.h"

#include <span>
#include <string>
#include <vector>

inline constexpr wchar_t kStockPresetsFile[] = L"CountryPresets.xml";
inline constexpr wchar_t kUserPresetsFile[] = L"UserCountryPresets.xml";

// One key a preset carries, with its type.
struct PRESET_KEY
{
    const wchar_t* name;
    bool text; // a TAB-separated list; otherwise a switch
};

// The stock presets: the per-user copy of the file when it reads, else the
// built-in one.
void LoadStockPresets(CZelkSettings& presets);
// The user's own presets; an empty store when there are none.
void LoadUserPresets(CZelkSettings& presets);

// "Preset_n" and "Key_n".
std::wstring PresetItemName(std::wstring_view key, int number);
// The names of presets 1, 2, ... up to the first missing or empty one.
std::vector<std::wstring> PresetNames(const CZelkSettings& presets);

// Every key of keys from preset number into target; an item the preset
// lacks sets the key false or empty, so a preset always sets every key.
void ApplyPresetKeys(const CZelkSettings& presets, int number, std::span<const PRESET_KEY> keys,
                     CZelkSettings& target);
// Every key of keys from source into preset number of presets.
void StorePresetKeys(const CZelkSettings& source, std::span<const PRESET_KEY> keys, int number,
                     CZelkSettings& presets);
