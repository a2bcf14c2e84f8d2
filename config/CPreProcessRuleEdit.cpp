/*
 * Edits one preprocessing rule. The constructor builds the form once. Load, run by ShowModal,
 * refills the choices and fields from the public members each time. OK goes through Accept, which
 * checks the input and copies it back, and the dialog ends only when Accept passes. The area is
 * kept 1-based: the choice index plus one.
 */
#include "config/CPreProcessRuleEdit.h"

#include "app/AppMessageBox.h"
#include "filters/KeywordFormula.h"
#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr std::uint32_t kEmptyRule = 223;
constexpr std::uint32_t kFoundIn = 421;
// Areas 1 to 6 and the names of their texts.
constexpr std::uint32_t kAreaNames[] = {428, 427, 423, 422, 419, 420};
// Index i is action number i, for both the Action choice and PreProcessActionText.
constexpr std::uint32_t kActionTexts[] = {219, 220, 222};
constexpr wchar_t kBadText[] =
    L"Error: Rule name and Search string cannot hold tabs or line breaks.";
constexpr wchar_t kBadFormula[] = L"Error: The search string is no keyword formula:\n";

} // namespace

std::wstring PreProcessActionText(int action)
{
    // Example: -1 or 3 gives an empty text.
    if (action < 0 || action >= static_cast<int>(std::size(kActionTexts)))
        return {};
    return LoadStringText(kActionTexts[action]);
}

CPreProcessRuleEdit::CPreProcessRuleEdit(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Preprocessing rule")
{
    const int gap = FromDIP(6);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Rule name"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, kName, wxEmptyString, wxDefaultPosition,
                             wxSize(FromDIP(320), -1)),
              1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Search string"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, kSearch), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Location/Rule"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(this, kArea), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Action"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(this, kAction), 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, gap);
    auto* fromServer = new wxCheckBox(this, kFromServer, "Received from server");
    // Only shows m_fromServer; because it cannot be changed here, Accept reads back the loaded
    // value.
    fromServer->Disable();
    sizer->Add(fromServer, 0, wxLEFT | wxRIGHT, gap);
    auto* regExp = new wxCheckBox(this, kRegExp, "Regular Expression");
    regExp->Hide();
    sizer->Add(regExp);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(sizer);
    // Replaces the default OK handling, so only a passing Accept closes the dialog.
    Bind(wxEVT_BUTTON, &CPreProcessRuleEdit::OnOk, this, wxID_OK);
}

void CPreProcessRuleEdit::Load()
{
    auto* area = static_cast<wxChoice*>(FindWindow(kArea));
    area->Clear();
    for (std::size_t entry = 0; entry < std::size(kAreaNames); ++entry) {
        area->Append(FormatStringText(LoadStringText(kFoundIn), {LoadStringText(kAreaNames[entry])}));
        // m_area 1 to 6 selects entry m_area - 1, so 6 selects the last entry; any other value
        // falls back to the first area below.
        if (static_cast<int>(entry) + 1 == m_area)
            area->SetSelection(static_cast<int>(entry));
    }
    if (area->GetSelection() == wxNOT_FOUND)
        area->SetSelection(0);
    auto* action = static_cast<wxChoice*>(FindWindow(kAction));
    action->Clear();
    for (const std::uint32_t text : kActionTexts)
        action->Append(LoadStringText(text));
    // An action outside 0 to 2 leaves no selection, and Accept then stores wxNOT_FOUND into
    // m_action.
    action->SetSelection(m_action >= 0 && m_action < 3 ? m_action : wxNOT_FOUND);
    static_cast<wxTextCtrl*>(FindWindow(kName))->ChangeValue(m_name);
    static_cast<wxTextCtrl*>(FindWindow(kSearch))->ChangeValue(m_searchText);
    static_cast<wxCheckBox*>(FindWindow(kFromServer))->SetValue(m_fromServer);
    // For a server rule, only the action stays editable.
    for (const int id : {kSearch, kName, kArea})
        FindWindow(id)->Enable(!m_fromServer);
}

int CPreProcessRuleEdit::ShowModal()
{
    Load();
    return wxDialog::ShowModal();
}

bool CPreProcessRuleEdit::Accept()
{
    // Both texts are trimmed at each end before the checks, and the trimmed texts are what get
    // stored.
    const std::wstring search =
        static_cast<wxTextCtrl*>(FindWindow(kSearch))->GetValue().Strip(wxString::both).ToStdWstring();
    const std::wstring name =
        static_cast<wxTextCtrl*>(FindWindow(kName))->GetValue().Strip(wxString::both).ToStdWstring();
    if (search.empty() || name.empty()) {
        AppMessageBox(this, kEmptyRule, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    // One scan of the joined texts checks both fields.
    if ((search + name).find_first_of(L"\t\r\n") != std::wstring::npos) {
        AppMessageBoxText(this, kBadText, MB_OK | MB_ICONHAND);
        return false;
    }
    // The same 1-based area is passed to the formula check and stored in m_area.
    const int area = static_cast<wxChoice*>(FindWindow(kArea))->GetSelection() + 1;
    KEYWORDS_FORMULA formula;
    // The compiled formula is discarded; only whether it compiles matters.
    if (!CompileKeywordFormula(search, formula, area, false)) {
        AppMessageBoxText(this, kBadFormula + search, MB_OK | MB_ICONHAND);
        return false;
    }
    // The members change only once every check has passed, so a refused OK leaves them untouched.
    m_searchText = search;
    m_name = name;
    m_area = area;
    m_action = static_cast<wxChoice*>(FindWindow(kAction))->GetSelection();
    m_fromServer = static_cast<wxCheckBox*>(FindWindow(kFromServer))->GetValue();
    return true;
}

void CPreProcessRuleEdit::OnOk(wxCommandEvent&)
{
    if (Accept())
        EndModal(wxID_OK);
}
