#pragma once
// Preferences, Scan settings::Document filter: which links are downloaded by
// their file type (all; all but the excluded types; only the listed types,
// optionally with links that have no type) and the largest document scanned,
// in KB (0 to 4,194,303, so the size in bytes fits the download's limit).
// UI thread.
#include "config/CSettingsPropertyPage.h"

class ST_Exclusion : public CSettingsPropertyPage
{
public:
    static constexpr int kIgnoreType = 1298;
    static constexpr int kScanButExclude = 1299;
    static constexpr int kExcludedTypes = 1227;
    static constexpr int kScanOnlyType = 1300;
    static constexpr int kOnlyTypes = 1228;
    static constexpr int kAllowWithoutType = 1070;
    static constexpr int kUseSizeLimit = 1140;
    static constexpr int kSizeLimit = 1231;
    static constexpr int kSizeUnit = 1324;
    static constexpr int kMaxSizeKb = 4194303;

    ST_Exclusion();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_filter_by_extension.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnIgnoreTypeClicked();
};
