#pragma once
// The country filter's tests on one page (dialog "Country filter"): per test
// an "Enable filter" box, "NOT in selection", the side's "Strict mode" (AND
// logic), and the test's list: the chosen domain zones, character-set groups
// or languages ("Edit" opens the two-list chooser), or the keywords. A tab
// per test binds the shared controls to that test's keys. "Load" applies a
// stock or user preset to every key of the page.
//
// WP_CountryFilter shows all nine tests (the monitor panel opens it alone);
// WP_CountryEmails (wizard page 3) the e-mail side, WP_CountryQueue (page 4)
// the queue side. The pages write the store as the user works (every click,
// every list change), so SaveSettings has nothing left to do; the store is
// the wizard's working copy or the copy of a page run alone, so Cancel
// still leaves the project as it was.
#include "config/CSettingsPropertyPage.h"
#include "config/CountryDataLists.h"
#include "config/CountryPresets.h"

#include <span>
#include <vector>

class wxEditableListBox;
class wxNotebook;

// One test: its keys and texts.
struct COUNTRY_TEST
{
    const wchar_t* useKey;
    const wchar_t* notKey;
    const wchar_t* andKey;
    const wchar_t* strictKey; // null for the keyword tests
    const wchar_t* listKey;
    bool keywords;         // a keyword list rather than country data
    CountryListKind kind;  // the list's data when not keywords
    unsigned tabText;      // string ids
    unsigned description;  // the chooser's text; 0 for keywords
    unsigned emptyMessage; // "Please select at least one ..."
};

class WP_CountryFilter : public CSettingsPropertyPage
{
public:
    WP_CountryFilter();

    void SaveSettings() override {}
    bool ValidateSettings() override;
    void SetWizardDirection(int direction) override { m_direction = direction; }
    std::wstring GetHelpTopic() const override { return m_helpTopic; }
    void OnSetActive() override { ShowFilterTab(); }

    // Reactions of the controls, for the controls and tests.
    void ShowFilterTab();
    void OnUseFilterChecked();
    void OnNotClicked();
    void SaveAndLogic();
    // "Edit": the chooser on the current list; OK stores its choice.
    void ChooseFilterItems();
    // "Load": applies the preset chosen in the combo.
    void OnPresetSelected();
    // "+" (hidden, as nothing shows it): saves the page's keys as a preset.
    void UpdatePresetList();
    void FillPresetCombo();
    // Stores the keyword list; false, with the list unchanged, when edited
    // is an item text holding a TAB or a line break. edited replaces the
    // item at index when index is not negative; removed is left out.
    bool SaveKeywordList(long index = -1, const wxString& edited = {}, long removed = -1);

    // The test shown now.
    const COUNTRY_TEST& CurrentTest() const;
    // The page's tests in tab order.
    std::span<const COUNTRY_TEST* const> Tests() const { return m_tests; }
    // The keys a preset sets on this page.
    const std::vector<PRESET_KEY>& PresetKeys() const { return m_presetKeys; }

    // The preset stores; loaded when the page is made.
    CZelkSettings m_stockPresets;
    CZelkSettings m_userPresets;

protected:
    // The page of tests tabs (indexes into the table of all nine), checked
    // on leaving in the order checks; requireAny: at least one of the nine
    // use keys must be on; backPasses: leaving backwards is never refused.
    struct PAGE_KIND
    {
        std::vector<int> tabs;
        std::vector<int> checks;
        bool requireAny;
        bool backPasses;
        unsigned heading; // 0 keeps the page's own text
        const wchar_t* helpTopic;
    };
    explicit WP_CountryFilter(const PAGE_KIND& kind);

    void CreateControls() override;
    bool OnInitDialog() override;

private:
    wxListCtrl* ListOf(const COUNTRY_TEST& test) const;
    void LoadList();
    void OnListChanged();
    void LoadKeywordList();
    void ApplyPreset(const CZelkSettings& presets, int number);
    void StorePreset(CZelkSettings& presets, int number);

    std::vector<const COUNTRY_TEST*> m_tests;
    std::vector<const COUNTRY_TEST*> m_checks;
    std::vector<PRESET_KEY> m_presetKeys;
    bool m_requireAny;
    bool m_backPasses;
    unsigned m_heading;
    std::wstring m_helpTopic;
    int m_direction = 1;
    int m_stockCount = 0;
    // Set while lists are filled, so their notifications store nothing.
    bool m_loading = true;
    wxNotebook* m_tabs = nullptr;
    wxEditableListBox* m_keywords = nullptr;
};
