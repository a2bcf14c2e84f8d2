/*
 * Runs the Keyword dialog: one edit and OK. Typed trims the text with TrimRuleKeyword, and Accept
 * stores it when allowed.
 */
#include "config/wizard/CRuleItemEdit.h"

#include "config/EntryChecks.h"
#include "config/wizard/QueueRuleSentence.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CRuleItemEdit::CRuleItemEdit(wxWindow* parent, const std::wstring& keyword, bool acceptEmpty)
    : wxDialog(parent, wxID_ANY, "Keyword"), m_keyword(keyword), m_acceptEmpty(acceptEmpty)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int gap = FromDIP(6);
    sizer->Add(new wxTextCtrl(this, kKeyword, keyword, wxDefaultPosition, FromDIP(wxSize(240, -1))),
               1, wxALL | wxALIGN_CENTER_VERTICAL, gap);
    sizer->Add(new wxButton(this, wxID_OK), 0, wxALL, gap);
    SetSizerAndFit(sizer);
    CentreOnParent();

    // OK follows the trimmed text unless an empty keyword is allowed; update runs once at the end
    // for the initial state.
    const auto update = [this] { FindWindow(wxID_OK)->Enable(m_acceptEmpty || !Typed().empty()); };
    Bind(wxEVT_TEXT, [update](wxCommandEvent&) { update(); }, kKeyword);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    }, wxID_OK);
    update();
}

std::wstring CRuleItemEdit::Typed() const
{
    return TrimRuleKeyword(static_cast<wxTextCtrl*>(FindWindow(kKeyword))->GetValue().ToStdWstring());
}

bool CRuleItemEdit::Accept()
{
    const std::wstring keyword = Typed();
    // An allowed empty keyword still goes through CheckQueueRuleField, and m_keyword is written
    // only on success.
    if (keyword.empty() && !m_acceptEmpty)
        return false;
    if (!CheckQueueRuleField(this, keyword))
        return false;
    m_keyword = keyword;
    return true;
}
