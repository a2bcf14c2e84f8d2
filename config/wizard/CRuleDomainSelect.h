#pragma once
// "Target": which domains a queue-link rule is for, all of them or one
// domain with or without its subdomains. OK is offered once a domain is
// typed (or all domains are chosen); the domain is kept trimmed and in lower
// case, and one holding a separator is refused with a message. There is no
// Cancel button: Escape or the window's close ends it with wxID_CANCEL, and
// the caller decides what that means. UI thread; runs modally.
#include <wx/dialog.h>

#include <string>

class CRuleDomainSelect : public wxDialog
{
public:
    enum
    {
        kDomainRadio = 1006,
        kAllRadio = 1007,
        kSubdomains = 1008,
        kDomain = 1009,
    };

    CRuleDomainSelect(wxWindow* parent, bool allDomains, const std::wstring& domain, bool subdomains);

    bool m_allDomains;
    std::wstring m_domain;
    bool m_subdomains;

    // OK's action: false, with the message shown, when the domain is refused.
    bool Accept();

private:
    void UpdateControls();
};
