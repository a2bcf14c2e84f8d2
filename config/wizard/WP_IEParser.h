#pragma once
// Wizard page 15, also opened alone from the monitor panel: browser
// emulation, whether the inline scripts of downloaded pages run (in the
// sandboxed script worker) before the pages are parsed, for every site of
// the project or for a list of trusted sites and paths. Trusted entries are
// kept as the site list matches them ("host" or "host/path", lower case);
// an entry that names no host is refused when typed. The two check boxes
// are stored as soon as they are clicked, into the page's own store.
#include "config/CSettingsPropertyPage.h"

class wxEditableListBox;

class WP_IEParser : public CSettingsPropertyPage
{
public:
    enum
    {
        kTrusted = 1482,
        kUseScripts = 1483,
        kAllSites = 1484,
    };

    WP_IEParser();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_ie_emulation.htm"; }
    void OnSetActive() override;

    // The clicks of the two check boxes.
    void ScriptReaction();
    void AllSitesReaction();
    // An entry typed into the trusted list: false, after the message, for
    // one that names no host. Blank entries pass and are dropped on saving.
    bool AcceptEntry(const std::wstring& entry);

    wxEditableListBox* TrustedList() const { return m_trusted; }

protected:
    void CreateControls() override;

private:
    wxEditableListBox* m_trusted = nullptr;
};
