/*
 * Edits the URL filter: one check that skips direct links to search engines, and two multiline
 * pattern lists, each enabled by its own check. kChecks pairs each check with its settings key for
 * LoadCheckKeys and SaveCheckKeys, and each list is loaded and saved line by line under its own
 * key.
 */
#include "config/ST_BlackList.h"

#include "config/CheckKeys.h"
#include "config/EditLines.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

const CHECK_KEY kChecks[] = {
    {ST_BlackList::kNoDirectLinksSearch, L"NoDirectLinksSearch"},
    {ST_BlackList::kUseContains, L"UseBlacklistContains"},
    {ST_BlackList::kUseNotContains, L"UseBlacklistNotContains"},
};

} // namespace

ST_BlackList::ST_BlackList()
{
    SetCaption(L"Scan settings::URL filter");
}

void ST_BlackList::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Both pattern lists come from this builder: multiline, 110 DIPs high, and wxTE_PROCESS_ENTER
    // so that Enter starts a new line instead of pressing the dialog's default button.
    const auto list = [this](int id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition,
                              wxSize(-1, FromDIP(110)), wxTE_MULTILINE | wxTE_PROCESS_ENTER);
    };
    sizer->Add(new wxCheckBox(this, kNoDirectLinksSearch,
                              "Skip direct links to search engines to avoid ban on extreme "
                              "activity"),
               0, wxALL, gap);
    sizer->Add(new wxCheckBox(this, kUseContains,
                              "Do not follow links that match... (wildcard allowed)"),
               0, wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(list(kContains), 1, wxEXPAND | wxALL, gap);
    sizer->Add(new wxCheckBox(this, kUseNotContains,
                              "Follow only links that match... (wildcard allowed)"),
               0, wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(list(kNotContains), 1, wxEXPAND | wxALL, gap);
    SetSizer(sizer);
    // Only the two list checks change what is enabled; the search-engine check switches nothing.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableLists(); }, kUseContains);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableLists(); }, kUseNotContains);
}

bool ST_BlackList::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheckKeys(*this, kChecks);
    LoadEditLines(*this, kContains, L"BlackListContains");
    LoadEditLines(*this, kNotContains, L"BlackListNotContains");
    // Runs after the checks are loaded, so each list starts enabled or disabled to match its
    // stored check.
    EnableLists();
    return true;
}

void ST_BlackList::EnableLists()
{
    EnableByCheck(kUseContains, {kContains});
    EnableByCheck(kUseNotContains, {kNotContains});
}

void ST_BlackList::SaveSettings()
{
    // The lists are saved even while disabled, so their text is kept while a check is off.
    SaveCheckKeys(*this, kChecks);
    SaveEditLines(*this, kContains, L"BlackListContains");
    SaveEditLines(*this, kNotContains, L"BlackListNotContains");
}
