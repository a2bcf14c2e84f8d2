/*
 * Builds the Rule dialog and reads it back in Accept: a keyword edit, a condition choice and an
 * action list whose entries carry their action codes as client data.
 */
#include "config/wizard/CRuleItemDialog.h"

#include "config/EntryChecks.h"
#include "foundation/CStringTable.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The actions as the list offers them, with their texts.
constexpr std::pair<int, unsigned> kActions[] = {{7, 272}, {0, 586}, {1, 601}, {2, 600},
                                                 {3, 587}, {4, 588}, {6, 608}, {5, 270}};

// The keyword as Accept and the OK button see it, trimmed by platform::Trim.
std::wstring TypedKeyword(wxWindow* dialog)
{
    return platform::Trim(
        static_cast<wxTextCtrl*>(dialog->FindWindow(CRuleItemDialog::kKeyword))->GetValue().ToStdWstring());
}

} // namespace

CRuleItemDialog::CRuleItemDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Rule")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(6);
    sizer->Add(new wxStaticText(this, wxID_ANY, "If URL from that domain(s):"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* condition = new wxChoice(this, kCondition);
    condition->Append(LoadStringText(200));
    condition->Append(LoadStringText(602));
    // Accept reads selection 1 of this choice as negated.
    condition->SetSelection(0);
    row->Add(condition);
    row->Add(new wxTextCtrl(this, kKeyword, "", wxDefaultPosition, FromDIP(wxSize(220, -1))), 1,
             wxLEFT, gap);
    sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Then:"), 0, wxLEFT | wxRIGHT | wxTOP, gap);
    auto* action = new wxChoice(this, kAction);
    // Each pair is an action code and its text id. The list order differs from the code order, so
    // each entry stores its code; the first entry's code 7 matches m_action's default.
    for (const auto& [code, text] : kActions)
        action->Append(LoadStringText(text), reinterpret_cast<void*>(static_cast<wxIntPtr>(code)));
    action->SetSelection(0);
    sizer->Add(action, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    sizer->Add(new wxButton(this, wxID_OK), 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(sizer);
    CentreOnParent();

    // OK starts off because the keyword is empty; each text change then sets it from the trimmed
    // keyword.
    FindWindow(wxID_OK)->Disable();
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        FindWindow(wxID_OK)->Enable(!TypedKeyword(this).empty());
    }, kKeyword);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    }, wxID_OK);
}

bool CRuleItemDialog::Accept()
{
    const std::wstring keyword = TypedKeyword(this);
    if (keyword.empty())
        return false;
    if (!CheckQueueRuleField(this, keyword))
        return false;
    m_keyword = keyword;
    m_negated = static_cast<wxChoice*>(FindWindow(kCondition))->GetSelection() == 1;
    auto* action = static_cast<wxChoice*>(FindWindow(kAction));
    // A missing selection (-1) is read as the first entry.
    const int entry = std::max(action->GetSelection(), 0);
    // The client data holds the action code, cast back from a pointer-sized integer.
    m_action = static_cast<int>(reinterpret_cast<wxIntPtr>(action->GetClientData(entry)));
    return true;
}
