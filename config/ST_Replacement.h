#pragma once
// Preferences, Scan settings::Dynamic Replacement: rules that rewrite the
// pages under a URL (directory) before they are parsed: a text, or a
// regular expression, replaced by another (which may be empty). Rows are
// added and updated from the edits below the list and keep every column in
// place, an empty replacement too. An expression is compiled before it is
// taken; tabs and line breaks, which the stored rows cannot hold, are
// refused. UI thread.
#include "config/CSettingsPropertyPage.h"

class ST_Replacement : public CSettingsPropertyPage
{
public:
    static constexpr int kUseReplacement = 1100;
    static constexpr int kList = 1270;
    static constexpr int kUrl = 1226;
    static constexpr int kUrlLabel = 1364;
    static constexpr int kSearch = 1225;
    static constexpr int kSearchLabel = 1363;
    static constexpr int kReplacement = 1224;
    static constexpr int kReplacementLabel = 1362;
    static constexpr int kRegExp = 1136;
    static constexpr int kCase = 1135;
    static constexpr int kAdd = 1040;
    static constexpr int kUpdate = 1041;

    ST_Replacement();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_dynamic_replacement.htm"; }

    // Add (row -1) or update a row from the edits; false, with the page's
    // message, when they do not make a rule.
    bool AddOrUpdate(long row);
    void ShowSelectedRow();
    void DeleteSelectedRow();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnUseReplacementClicked();
    long SelectedRow() const;
};
