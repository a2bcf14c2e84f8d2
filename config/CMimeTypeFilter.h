#pragma once
// Preferences, Scan settings::MIME filter: which document types are
// downloaded and parsed, one check box per entry of the program's MIME-type
// table, and whether unknown types are allowed. "Reset by default" checks
// exactly the types of the registered default. UI thread.
#include "config/CSettingsPropertyPage.h"

class CMimeTypeFilter : public CSettingsPropertyPage
{
public:
    static constexpr int kEnable = 1098;
    static constexpr int kList = 1267;
    static constexpr int kAllowUnknown = 1071;
    static constexpr int kReset = 1035;

    CMimeTypeFilter();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_filter_by_mime.htm"; }

    // The boxes as a pattern's letters say ("Y" checked).
    void CheckByPattern(const std::wstring& letters);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnEnableClicked();
};
