#pragma once
// Wizard page 0: what the project collects (e-mail addresses and how they
// are filtered, messenger ids, phones and faxes, links, meta tags) and which
// optional filters it uses. Saving also writes "ScanObjects", the aliases of
// the parser schemes the project runs.
#include "config/CSettingsPropertyPage.h"

class WP_WhatSearch : public CSettingsPropertyPage
{
public:
    WP_WhatSearch();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_result_email.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnEmailReaction();
    void ApplyExclusivity();

    // No e-mail choice stored and none clicked: a radio group always shows
    // one, so the three keys are saved off rather than as shown.
    bool m_noChoice = false;
};
