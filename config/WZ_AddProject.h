#pragma once
// The new-project wizard's sheet: a wxWizard over the seventeen page
// indexes, of which those with a page take part. Next and Back walk the
// pages the project's keys make relevant (WizardPageOrder); each page saves
// and validates itself on leaving, before the next page is chosen, so the
// choice sees the values just saved. Every page edits the store given to the
// constructor. UI thread.
#include "config/CSettingsPropertyPage.h"
#include "config/WizardPageOrder.h"

#include <array>

class WZ_AddProject : public wxWizard
{
public:
    WZ_AddProject(wxWindow* parent, CZelkSettings& store);

    // Makes page the one at index (the wizard owns it) and builds it on the store.
    void RegisterPage(int index, CSettingsPropertyPage* page);
    CSettingsPropertyPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    int IndexOf(const wxWizardPage* page) const;

    // Preset: page 0 is left at once (as if Next was pressed) and the page
    // after it is shown first, with Back off.
    bool m_preset = false;

    // The page to show first; null when a preset page 0 refused to be left.
    CSettingsPropertyPage* StartPage();
    // Links page to its neighbours as the store now says.
    void LinkPage(CSettingsPropertyPage* page);
    // Runs the wizard modally; true on Finish.
    bool Run();

private:
    void OnBeforeChange(wxWizardEvent& event);

    CZelkSettings& m_store;
    std::array<CSettingsPropertyPage*, WIZ_PAGE_COUNT> m_pages{};
};
