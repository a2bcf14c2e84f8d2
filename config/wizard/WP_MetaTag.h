#pragma once
// Wizard page 7: which meta tags a project collects: all of them, only the
// names of a list, or every name not in it; and whether only the start
// site's pages or only pages reached across a change of site are read.
#include "config/CSettingsPropertyPage.h"

class WP_MetaTag : public CSettingsPropertyPage
{
public:
    WP_MetaTag();

    void SaveSettings() override;
    bool ValidateSettings() override;

    void ListReaction();
    // Adds the combo box's name, trimmed and in lower case, unless the list
    // holds it already; false, with a message, for a name holding a tab or
    // a line break.
    bool AddName();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
};
