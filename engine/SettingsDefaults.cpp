/*
 * Hands each row to the store's setter for its kind, passing true as the last argument, then calls
 * ResetToDefaults once for the whole table.
 */
#include "engine/SettingsDefaults.h"

#include "foundation/CZelkSettings.h"

void RegisterDefaults(CZelkSettings& store, std::span<const SETTING_DEFAULT> defaults)
{
    for (const SETTING_DEFAULT& d : defaults) {
        switch (d.kind) {
        case SETTING_DEFAULT::Text:
            store.SetString(d.name, d.text, true);
            break;
        case SETTING_DEFAULT::ScrambledText:
            store.SetScrambledString(d.name, d.text, true);
            break;
        case SETTING_DEFAULT::Number:
            store.SetNumber(d.name, d.number, true);
            break;
        case SETTING_DEFAULT::Bool:
            // A Bool row holds its value as a number, so any nonzero number reads as true.
            store.SetBool(d.name, d.number != 0, true);
            break;
        }
    }
    store.ResetToDefaults();
}
