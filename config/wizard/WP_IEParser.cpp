/*
 * Builds and runs the browser-emulation page, which has a script switch, an editable list of
 * trusted entries and an all-sites switch. OnSetActive fills the list from the tab-separated
 * "JscriptTrustedSites" value and loads both check boxes. Each check-box handler writes its box to
 * the page store at once, then enables or disables the list. Typed entries go through AcceptEntry,
 * which uses CJScriptSiteList::NormalEntry. SaveSettings writes every entry in that normal form,
 * joined by tabs, together with both switches.
 */
#include "config/wizard/WP_IEParser.h"

#include "app/AppMessageBox.h"
#include "config/EntryChecks.h"
#include "config/SettingsPageText.h"
#include "foundation/CStringTable.h"
#include "platform/Locale.h"
#include "processing/CJScriptSiteList.h"

#include <wx/checkbox.h>
#include <wx/editlbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

WP_IEParser::WP_IEParser()
{
    SetCaption(L"Browser emulation");
}

void WP_IEParser::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    sizer->Add(new wxCheckBox(this, kUseScripts, LoadStringText(1483)), 0, wxLEFT | wxRIGHT | wxTOP, gap);
    m_trusted = new wxEditableListBox(this, kTrusted, LoadStringText(629), wxDefaultPosition,
                                      FromDIP(wxSize(420, 160)));
    sizer->Add(m_trusted, 1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    sizer->Add(new wxCheckBox(this, kAllSites, "Process all websites in project"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap);
    auto* warning = new wxStaticText(this, wxID_ANY,
                                     "WARNING!\n\nExecution JS in document can be slow on non-modern "
                                     "PC and unstable.\n\nPlease use it on websites that requires "
                                     "this emulation only!");
    warning->Wrap(FromDIP(420));
    sizer->Add(warning, 0, wxALL, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ScriptReaction(); }, kUseScripts);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { AllSitesReaction(); }, kAllSites);
    // Vetoing a refused label keeps the row's earlier text. A cancelled edit is never checked.
    m_trusted->GetListCtrl()->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
        if (!event.IsEditCancelled() && !AcceptEntry(event.GetLabel().ToStdWstring())) {
            event.Veto();
            return;
        }
        event.Skip(); // the list box adds a row after the new entry's
    });
}

void WP_IEParser::OnSetActive()
{
    wxArrayString entries;
    // Empty fields, such as those from an empty value or from two tabs in a row, are skipped, so
    // no blank rows appear.
    for (const std::wstring& entry : SplitFields(m_pSettings->GetString(L"JscriptTrustedSites"), L'\t'))
        if (!entry.empty())
            entries.Add(entry);
    m_trusted->SetStrings(entries);
    LoadCheck(kAllSites, L"JscriptAllSites");
    LoadCheck(kUseScripts, L"UseJScriptMachine");
    // Run after both boxes are loaded, this sets the list's state from the stored switches. It
    // also saves kAllSites back. When both switches are stored on, it shows message 630 on every
    // activation.
    AllSitesReaction();
}

// The list and the all-sites box follow the script switch. When the switch turns on,
// AllSitesReaction may disable the list again if all sites is set.
void WP_IEParser::ScriptReaction()
{
    const bool on = Control<wxCheckBox>(kUseScripts)->GetValue();
    m_trusted->Enable(on);
    FindWindow(kAllSites)->Enable(on);
    SaveCheck(kUseScripts, L"UseJScriptMachine");
    if (on)
        AllSitesReaction();
}

void WP_IEParser::AllSitesReaction()
{
    SaveCheck(kAllSites, L"JscriptAllSites");
    // The test reads the store rather than the controls, so "UseJScriptMachine" must already be
    // saved; ScriptReaction saves it before calling here. The list stays enabled unless both
    // stored switches are on.
    if (!m_pSettings->GetBool(L"JscriptAllSites") || !m_pSettings->GetBool(L"UseJScriptMachine")) {
        m_trusted->Enable();
        return;
    }
    m_trusted->Disable();
    AppMessageBox(this, 630, 0, MB_OK | MB_ICONEXCLAMATION);
}

bool WP_IEParser::AcceptEntry(const std::wstring& entry)
{
    // Blank entries pass here and are left for SaveSettings to handle.
    if (platform::Trim(entry).empty() || CJScriptSiteList::NormalEntry(entry))
        return true;
    AppMessageBox(this, kSiteWithoutHostText, 0, MB_OK | MB_ICONHAND, {entry});
    return false;
}

void WP_IEParser::SaveSettings()
{
    wxArrayString entries;
    m_trusted->GetStrings(entries);
    std::wstring text;
    for (const wxString& entry : entries) {
        // Entries stored before this form, or without a host, are dropped.
        const auto normal = CJScriptSiteList::NormalEntry(entry.ToStdWstring());
        // An entry without a normal form is skipped before its tab is added, so tabs only ever
        // separate kept entries.
        if (!normal)
            continue;
        if (!text.empty())
            text += L'\t';
        text += *normal;
    }
    m_pSettings->SetString(L"JscriptTrustedSites", text);
    SaveCheck(kAllSites, L"JscriptAllSites");
    SaveCheck(kUseScripts, L"UseJScriptMachine");
}
