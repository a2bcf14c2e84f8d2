#pragma once
// Wizard page 6, also opened alone from the monitor panel: which phone and
// fax numbers a project keeps: the number masks a candidate must fit, words
// the text around it must or must not hold, "00" read as "+", and no
// repeated numbers. The masks are one per line, stored with CR LF.
#include "config/CSettingsPropertyPage.h"

class WP_FaxHarvester : public CSettingsPropertyPage
{
public:
    WP_FaxHarvester();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_result_faxes.htm"; }

    // Whether the masks may be edited; set before the page is built. The
    // masks of a running project's parser cannot change, so the monitor
    // panel clears it during a run and the masks are then kept as stored.
    bool m_maskEnabled = true;

    void SubstringReaction();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
};
