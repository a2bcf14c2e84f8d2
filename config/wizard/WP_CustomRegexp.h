#pragma once
// Wizard page 9: lists the registered schemes. It edits no keys; its buttons
// have no work yet and stay disabled.
#include "config/CSettingsPropertyPage.h"

class WP_CustomRegexp : public CSettingsPropertyPage
{
public:
    WP_CustomRegexp() : CSettingsPropertyPage(137) {}
    void SaveSettings() override {}

protected:
    void CreateControls() override;
};
