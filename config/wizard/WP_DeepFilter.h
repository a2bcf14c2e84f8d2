#pragma once
// Wizard page 2, also opened alone from the monitor panel: how far a crawl
// goes from its start (every link, the start site and the sites it lists,
// or one folder of the start site), whether it leaves the start site, how
// many link and domain levels deep it goes and how many documents it takes
// per domain. Shown after the start page has turned its simple choice into
// these keys; every showing reloads them and fits them to the start mode.
#include "config/CSettingsPropertyPage.h"

class WP_DeepFilter : public CSettingsPropertyPage
{
public:
    WP_DeepFilter();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_deep_level_limit.htm"; }
    void OnSetActive() override;

    // The control reactions, for the controls and tests.
    void ScopeReaction();
    void LevelsReaction();
    void DomainLevelsReaction();
    void PerDomainReaction();
    void ExternalReaction();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void LoadKeys();
    void AdjustForStartMode();
    void FollowAllLinks();
};
