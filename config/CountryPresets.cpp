/*
 * Loads preset stores and copies filter keys between a settings store and one numbered preset,
 * naming each item "key_number".
 */
#include "config/CountryPresets.h"

#include "foundation/BuiltinResources.h"

void LoadStockPresets(CZelkSettings& presets)
{
    // Clearing first means a store whose sources fail to load ends up empty, not still holding the
    // previous presets.
    presets.Clear();
    // A per-user file that loads wins. The built-in copy is parsed only when it fails, and with
    // neither the store stays empty.
    if (presets.LoadUserFile(kStockPresetsFile))
        return;
    if (const auto builtin = FindBuiltinResource("CountryPresets.xml"))
        presets.LoadFromString(*builtin);
}

void LoadUserPresets(CZelkSettings& presets)
{
    presets.Clear();
    presets.LoadUserFile(kUserPresetsFile);
}

std::wstring PresetItemName(std::wstring_view key, int number)
{
    return std::wstring(key) + L'_' + std::to_wstring(number);
}

std::vector<std::wstring> PresetNames(const CZelkSettings& presets)
{
    std::vector<std::wstring> names;
    // There is no upper bound: counting stops at the first empty name, so a preset numbered after
    // a gap is never listed.
    for (int number = 1;; ++number) {
        std::wstring name = presets.GetString(PresetItemName(L"Preset", number));
        if (name.empty())
            return names;
        names.push_back(std::move(name));
    }
}

void ApplyPresetKeys(const CZelkSettings& presets, int number, std::span<const PRESET_KEY> keys,
                     CZelkSettings& target)
{
    for (const PRESET_KEY& key : keys) {
        const std::wstring item = PresetItemName(key.name, number);
        // Text keys copy the string and the rest copy the bool. Either way the value replaces
        // target's, even when the preset lacks the item.
        if (key.text)
            target.SetString(key.name, presets.GetString(item));
        else
            target.SetBool(key.name, presets.GetBool(item));
    }
}

void StorePresetKeys(const CZelkSettings& source, std::span<const PRESET_KEY> keys, int number,
                     CZelkSettings& presets)
{
    for (const PRESET_KEY& key : keys) {
        // Uses the same item names ApplyPresetKeys reads, so a stored preset applies back to the
        // same keys.
        const std::wstring item = PresetItemName(key.name, number);
        if (key.text)
            presets.SetString(item, source.GetString(key.name));
        else
            presets.SetBool(item, source.GetBool(key.name));
    }
}
