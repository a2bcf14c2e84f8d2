#pragma once
// Preferences, Scan settings::URL filter: links matching a mask of the first
// list are not followed, and (when switched on) only links matching a mask
// of the second are; "*" and "?" are wildcards, one mask per line. Also
// whether direct links to search engines are skipped. UI thread.
#include "config/CSettingsPropertyPage.h"

class ST_BlackList : public CSettingsPropertyPage
{
public:
    static constexpr int kNoDirectLinksSearch = 1079;
    static constexpr int kUseContains = 1096;
    static constexpr int kContains = 1188;
    static constexpr int kUseNotContains = 1099;
    static constexpr int kNotContains = 1189;

    ST_BlackList();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_black_list.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void EnableLists();
};
