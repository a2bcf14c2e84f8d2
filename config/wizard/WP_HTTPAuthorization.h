#pragma once
// Wizard page 10: how the project logs in to its start site. Basic
// authorization sends a login and password (the password is kept in the
// desktop's secret store, never in project files); a web-form login shows
// the login address in the program's browser when the run starts, where the
// user logs in by hand. Leaving refuses Basic without a login and a web form
// without a downloadable login address.
#include "config/CSettingsPropertyPage.h"

class WP_HTTPAuthorization : public CSettingsPropertyPage
{
public:
    enum
    {
        kBasic = 1074,
        kInitialOnly = 1075,
        kWebForm = 1149,
        kLogin = 1185,
        kPassword = 1186,
        kLoginUrl = 1187,
        kLoginLabel = 1315,
        kPasswordLabel = 1316,
        kLoginUrlLabel = 1318,
        kWebFormNote = 1388,
    };

    WP_HTTPAuthorization();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_autorization.htm"; }
    void OnSetActive() override;

    void EnableReaction();

protected:
    void CreateControls() override;
};
