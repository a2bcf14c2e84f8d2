/*
 * Runs the Target dialog. The constructor lays out the radios, domain edit and subdomain box from
 * the caller's values. UpdateControls keeps the edit, box and OK in step with the choice, and
 * Accept writes the members only when OK's input passes.
 */
#include "config/wizard/CRuleDomainSelect.h"

#include "config/EntryChecks.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CRuleDomainSelect::CRuleDomainSelect(wxWindow* parent, bool allDomains, const std::wstring& domain,
                                     bool subdomains)
    : wxDialog(parent, wxID_ANY, "Target"), m_allDomains(allDomains), m_domain(domain),
      m_subdomains(subdomains)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(6);
    auto* all = new wxRadioButton(this, kAllRadio, "For all domains (URLs)", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    auto* one = new wxRadioButton(this, kDomainRadio, "For domain:");
    // The edit starts empty when all domains are chosen, so the "*" stored for that case is never
    // shown.
    auto* edit = new wxTextCtrl(this, kDomain, allDomains ? wxString() : wxString(domain),
                                wxDefaultPosition, FromDIP(wxSize(260, -1)));
    auto* sub = new wxCheckBox(this, kSubdomains, "including all subdomains");
    all->SetValue(allDomains);
    one->SetValue(!allDomains);
    sub->SetValue(subdomains);
    sizer->Add(all, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(one, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(edit, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    sizer->Add(sub, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(new wxButton(this, wxID_OK), 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(sizer);
    CentreOnParent();

    // Any radio change and each edit of the domain run UpdateControls again; the call at the end
    // of the constructor sets the initial state.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateControls(); }, kDomain);
    // A refused Accept leaves the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    }, wxID_OK);
    UpdateControls();
}

void CRuleDomainSelect::UpdateControls()
{
    const bool one = static_cast<wxRadioButton*>(FindWindow(kDomainRadio))->GetValue();
    FindWindow(kDomain)->Enable(one);
    FindWindow(kSubdomains)->Enable(one);
    const std::wstring typed =
        platform::Trim(static_cast<wxTextCtrl*>(FindWindow(kDomain))->GetValue().ToStdWstring());
    // OK is off only while one domain is chosen and its trimmed text is empty.
    FindWindow(wxID_OK)->Enable(!one || !typed.empty());
}

bool CRuleDomainSelect::Accept()
{
    const bool all = static_cast<wxRadioButton*>(FindWindow(kAllRadio))->GetValue();
    // All domains is stored as "*" with subdomains on, whatever the checkbox shows.
    if (all) {
        m_allDomains = true;
        m_domain = L"*";
        m_subdomains = true;
        return true;
    }
    // The filter compares the domain with a link's host, in lower case.
    const std::wstring domain = platform::ToLower(
        platform::Trim(static_cast<wxTextCtrl*>(FindWindow(kDomain))->GetValue().ToStdWstring()));
    // An empty domain returns false without a message; UpdateControls normally keeps OK off in
    // that case.
    if (domain.empty())
        return false;
    // On a refusal the members keep their earlier values.
    if (!CheckQueueRuleField(this, domain))
        return false;
    m_allDomains = false;
    m_domain = domain;
    m_subdomains = static_cast<wxCheckBox*>(FindWindow(kSubdomains))->GetValue();
    return true;
}
