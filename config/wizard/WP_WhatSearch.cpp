/*
 * The page of what a project collects: e-mail addresses, with how they are filtered, and other
 * kinds plus the advanced filters. kBindings ties each control to a boolean key for loading and
 * saving. Checking e-mail drives the three radio buttons and the validation box. Choosing the
 * state/city radio with e-mail on clears and locks the kinds in kOtherKinds. SaveSettings writes
 * the booleans, clears all three radio keys when none was ever chosen, and then lists the aliases
 * of the enabled kinds in "ScanObjects".
 */
#include "config/wizard/WP_WhatSearch.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// A control id paired with the boolean settings key that LoadCheck and SaveCheck move its state
// through.
struct Binding
{
    int id;
    const wchar_t* key;
};

// In the order they load.
constexpr Binding kBindings[] = {
    {141, L"ScanEmail"},         {149, L"AllEmails"},         {150, L"EmailByCountry"},
    {151, L"USAGeo"},            {142, L"ValidateEmail"},     {147, L"FaxHarvester"},
    {1116, L"ScanIMS"},          {146, L"ScanMeta"},          {145, L"ScanLinks"},
    {148, L"ScanUseRegExp"},     {1451, L"UseKeywordsFilter"}, {1450, L"UseJScriptFilter"},
    {1452, L"UseQueueLinksFilter"}, {1453, L"UseJScriptMachine"}};

// The kinds an e-mail project with United States geography cannot collect.
constexpr int kOtherKinds[] = {147, 146, 145, 1116, 143, 148};

// A kind's boolean key and the name written into "ScanObjects" when it is on. The array's order is
// the order of the list: with ScanEmail and ScanLinks on, the list is
// "EmailAddresses\nLinksSearch".
struct SchemeAlias
{
    const wchar_t* key;
    const wchar_t* alias;
};

constexpr SchemeAlias kSchemes[] = {{L"ScanEmail", L"EmailAddresses"},
                                    {L"FaxHarvester", L"FAXSearch2"},
                                    {L"ScanMeta", L"MetaTags"},
                                    {L"ScanLinks", L"LinksSearch"},
                                    {L"ScanIMS", L"IM_Messengers"}};

} // namespace

WP_WhatSearch::WP_WhatSearch() : CSettingsPropertyPage(137) {}

void WP_WhatSearch::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The indent adds to the base margin of 4, so the validation box sits at 24, in line with the
    // radio buttons.
    const auto check = [&](int id, const char* text, int indent = 0) {
        auto* box = new wxCheckBox(this, id, text);
        sizer->Add(box, 0, wxLEFT | wxTOP, 4 + indent);
        return box;
    };
    auto* heading = new wxStaticText(this, wxID_ANY, "Please select target data");
    heading->SetFont(heading->GetFont().Bold());
    sizer->Add(heading, 0, wxALL, 4);
    check(141, "E-Mail addresses");
    // wxRB_GROUP starts the group, and the two radios after it join it. The three are therefore
    // exclusive.
    sizer->Add(new wxRadioButton(this, 149, "All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
               wxLEFT | wxTOP, 24);
    sizer->Add(new wxRadioButton(this, 150, "Filtered by country (domain zone)"), 0, wxLEFT | wxTOP,
               24);
    sizer->Add(new wxRadioButton(this, 151, "Filtered by state/city (USA only, fixed source)"), 0,
               wxLEFT | wxTOP, 24);
    check(142, "Syntax/domain/zone validation", 20);
    check(1116, "ICQ / MSN / Yahoo / Skype");
    check(147, "Phones and faxes");
    check(145, "Links");
    // The meta-tag and web-form boxes are hidden but still created, because ApplyExclusivity looks
    // up every id in kOtherKinds.
    check(146, "Meta tags")->Hide();
    check(143, "Links to webforms (forums, guestbooks, galleries...)")->Hide();
    auto* regexp = check(148, "Custom search (RegExp)");
    regexp->Disable();
    regexp->Hide();
    sizer->Add(new wxStaticText(this, wxID_ANY, "  Advanced Settings"), 0, wxTOP | wxLEFT, 12);
    check(1452, "Use QUEUE keyword filter");
    check(1451, "Use RESULTS keywords filter");
    check(1450, "Use JavaScript/ActiveScript filter");
    check(1453, "Execute JavaScript in document (browser emulation)");
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEmailReaction(); }, 141);
    // The id range 149 to 151 covers all three radio buttons with one handler.
    Bind(
        wxEVT_RADIOBUTTON,
        [this](wxCommandEvent&) {
            // Any click picks a radio, so the stored "none chosen" state no longer applies.
            m_noChoice = false;
            ApplyExclusivity();
        },
        149, 151);
}

bool WP_WhatSearch::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    for (const Binding& b : kBindings)
        LoadCheck(b.id, b.key);
    // A radio group always shows one choice; none of the three stored leaves
    // them all off, as a kind without e-mail sets them.
    const bool anyChoice = m_pSettings->GetBool(L"AllEmails") ||
                           m_pSettings->GetBool(L"EmailByCountry") ||
                           m_pSettings->GetBool(L"USAGeo");
    // A stored state with none of the three set makes SaveSettings clear them again, rather than
    // save whichever radio the group happens to show.
    m_noChoice = !anyChoice;
    // Running the e-mail reaction once applies the enabling and locking rules to the loaded values
    // before the page is shown.
    OnEmailReaction();
    return true;
}

void WP_WhatSearch::OnEmailReaction()
{
    EnableByCheck(141, {149, 150, 151, 142});
    ApplyExclusivity();
}

void WP_WhatSearch::ApplyExclusivity()
{
    // The lock needs both the e-mail box checked and the state/city radio chosen. Unchecking
    // e-mail lifts the lock, but the boxes it cleared stay cleared.
    const bool usa = Control<wxCheckBox>(141)->IsChecked() && Control<wxRadioButton>(151)->GetValue();
    for (int id : kOtherKinds) {
        auto* box = Control<wxCheckBox>(id);
        if (usa)
            box->SetValue(false);
        // The regexp box stays off: its page only follows a project that had it set.
        box->Enable(!usa && id != 148);
    }
}

void WP_WhatSearch::SaveSettings()
{
    for (const Binding& b : kBindings)
        SaveCheck(b.id, b.key);
    // This runs after the loop, so it overrides whatever SaveCheck wrote for the three radios.
    if (m_noChoice)
        for (const wchar_t* key : {L"AllEmails", L"EmailByCountry", L"USAGeo"})
            m_pSettings->SetBool(key, false);
    std::wstring objects;
    for (const SchemeAlias& scheme : kSchemes) {
        // The keys are read back after the loop has saved them, so the list matches the boxes as
        // the user left them. With none on, "ScanObjects" is stored as an empty string.
        if (!m_pSettings->GetBool(scheme.key))
            continue;
        if (!objects.empty())
            objects += L'\n';
        objects += scheme.alias;
    }
    m_pSettings->SetString(L"ScanObjects", objects);
}
