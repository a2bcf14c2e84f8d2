#pragma once
// Wizard page 5: the state and the city of a people search in the United
// States. The state comes from the list; the city is typed or picked from
// the state's cities. The page refuses to be left without a known state
// and a city, and, when the program has no states or no people-search
// service, says so and refuses always, so no project is made that cannot
// run.
#include "config/CSettingsPropertyPage.h"

class WP_USAGeo : public CSettingsPropertyPage
{
public:
    WP_USAGeo();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_result_usa_geo.htm"; }

    // The state box's change: its cities, the first one chosen.
    void OnStateChanged();
    // Why the search cannot run here; empty when it can.
    static std::wstring UnavailableReason();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
};
