#pragma once
// A page's check boxes and radio buttons with their bool keys, loaded and
// saved as one table with the page's own binders. UI thread.
#include "config/CSettingsPropertyPage.h"

#include <span>

struct CHECK_KEY
{
    int id;
    const wchar_t* key;
};

inline void LoadCheckKeys(CSettingsPropertyPage& page, std::span<const CHECK_KEY> checks)
{
    for (const CHECK_KEY& check : checks)
        page.LoadCheck(check.id, check.key);
}

inline void SaveCheckKeys(CSettingsPropertyPage& page, std::span<const CHECK_KEY> checks)
{
    for (const CHECK_KEY& check : checks)
        page.SaveCheck(check.id, check.key);
}
