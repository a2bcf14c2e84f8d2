#pragma once
// Wizard page 8, also opened alone from the monitor panel: the rules of the
// link results (not the queue): a substring, whether links holding it are
// kept or skipped, and whether the page's domain is then ignored. The link
// filter tries the rules in the order they are listed, which is the order
// they are stored in; new rules go last.
#include "config/CSettingsPropertyPage.h"

#include <vector>

class WP_LinkFilter : public CSettingsPropertyPage
{
public:
    WP_LinkFilter();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_links_filter.htm"; }
    void OnSetActive() override;

    // The controls' actions, for the controls and tests. Add and Update
    // refuse, with a message, a substring that is no usable keyword formula
    // or holds a tab or line break.
    void EnableReaction();
    void SelectionReaction();
    void SourceReaction();
    void EditReaction();
    bool AddRule();
    bool UpdateRule();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    bool SetRow(long row);
    void LoadRules();

    std::vector<std::wstring> m_preloaded; // the substrings of entries 1, 2, ...
};
