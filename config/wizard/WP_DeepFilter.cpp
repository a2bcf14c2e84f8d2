/*
 * Lays out the deep-filter page and keeps its controls in step with the settings keys. Check boxes
 * and number edits are paired with their keys in two tables, and LoadKeys, SaveSettings and
 * ValidateSettings each walk those tables. The Reaction methods enable or disable dependent
 * controls. ScopeReaction also forces the domain-level and external-site boxes for the two
 * narrower scopes. On each showing, OnSetActive reloads the keys, AdjustForStartMode may clear the
 * folder scope or derive a folder from InitialUrl, and the scope and per-domain reactions then run
 * again.
 */
#include "config/wizard/WP_DeepFilter.h"

#include "app/AppMessageBox.h"
#include "config/PageLayout.h"
#include "config/EntryChecks.h"
#include "config/NumberEdit.h"
#include "config/wizard/WP_SelectTarget.h"
#include "foundation/CStringTable.h"
#include "platform/Locale.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <tuple>

namespace {

enum
{
    kNoLimit = 1282,
    kScanInitialOnly = 1283,
    kByFolder = 1281,
    kFolder = 1195,
    kAllowSubFolder = 1094,
    kNoExternal = 1090,
    kAllowExternal = 1093,
    kUseLevels = 1092,
    kLevels = 1194,
    kLevelsLabel = 1327,
    kUseDomainLevels = 1091,
    kDomainLevels = 1193,
    kDomainLevelsLabel = 1326,
    kUsePerDomain = 1089,
    kPerDomain = 1192,
    kLimitAction = 1443,
};

// Pairs a control id with the settings key it loads from and saves to.
struct Bound
{
    int id;
    const wchar_t* key;
};
// Check boxes and radio buttons, each stored as a bool key, so the chosen scope is recorded as
// three separate bools.
constexpr Bound kChecks[] = {
    {kNoLimit, L"DPS_NoLimit"},          {kScanInitialOnly, L"DPS_ScanInitialOnly"},
    {kByFolder, L"DPS_LimitByFolder"},   {kAllowSubFolder, L"DPS_AllowSubFolder"},
    {kNoExternal, L"DPD_NoExternal"},    {kAllowExternal, L"DPS_AllowExternal"},
    {kUseLevels, L"DPL_UseLimit"},       {kUseDomainLevels, L"DPD_UseLimit"},
    {kUsePerDomain, L"DPD_UseDocumentPerDomainLimit"}};
// Number edits stored as integers; ValidateSettings walks this table to refuse text that is not a
// whole number.
constexpr Bound kNumbers[] = {{kLevels, L"DPL_Limit"},
                              {kDomainLevels, L"DPD_Limit"},
                              {kPerDomain, L"DPD_DocumentPerDomainLimit"}};

// Put back into DPL_Limit or DPD_Limit when a switched-on level limit holds a negative value.
constexpr int kDefaultLevels = 5;

} // namespace

WP_DeepFilter::WP_DeepFilter()
{
    SetCaption(L"Deep filter");
}

// Builds the page top to bottom: scope radio buttons, the folder edit and sub-folder box indented
// under them, the external-site pair, then three rows that each join a check box, a number edit
// and a trailing label or choice. Handlers are bound by id, so each control reruns only the
// reaction it drives.
void WP_DeepFilter::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    const int indent = FromDIP(20);
    // Adds one full-width control; passing indent instead of gap shows it as dependent on the
    // control above.
    const auto add = [&](wxWindow* window, int left) {
        sizer->Add(window, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, left);
    };
    // One row: the check box takes the spare width, then the number edit from MakeNumberEdit, then
    // tail, which is a label or, on the per-domain row, the action choice.
    const auto numberRow = [&](int checkId, const char* text, int editId, wxWindow* tail) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxCheckBox(this, checkId, text), 1, wxALIGN_CENTER_VERTICAL);
        row->Add(MakeNumberEdit(this, editId, 60, true), 0, wxLEFT, gap);
        row->Add(tail, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
        sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    };
    add(MakeHeading(this, "Deep filter"), gap);
    // wxRB_GROUP starts the group, so these three radio buttons exclude one another.
    add(new wxRadioButton(this, kNoLimit,
                          "Follow all links in initial document / website / search results",
                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
        gap);
    add(new wxRadioButton(this, kScanInitialOnly,
                          "Scan the given site and the sites listed in initial document only."),
        gap);
    add(new wxRadioButton(this, kByFolder, "Process links that follow to the given directory only"),
        gap);
    add(new wxTextCtrl(this, kFolder), indent);
    add(new wxCheckBox(this, kAllowSubFolder, "Allow follow links in subfolders of given directory"),
        indent);
    add(new wxCheckBox(this, kNoExternal, "Do not scan external sites ..."), gap);
    add(new wxCheckBox(this, kAllowExternal, "... but allow process external documents"), indent);
    numberRow(kUseLevels,
              "Use deep limit for all collected links (otherwise follow all collected links)",
              kLevels, new wxStaticText(this, kLevelsLabel, "Levels from initial document / search result"));
    numberRow(kUseDomainLevels, "Use deep limit for domains (external links)", kDomainLevels,
              new wxStaticText(this, kDomainLevelsLabel, "Levels from initial document / search result"));
    // Created before its row so the same pointer can be the row's tail; it is filled in
    // OnInitDialog.
    auto* actions = new wxChoice(this, kLimitAction);
    numberRow(kUsePerDomain, "Use documents per domain limit :", kPerDomain, actions);
    sizer->Add(0, 0, 0, wxBOTTOM, gap);
    SetSizer(sizer);

    // All three scope buttons share one handler because ScopeReaction reads the whole group.
    for (int id : {kNoLimit, kScanInitialOnly, kByFolder})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ScopeReaction(); }, id);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { LevelsReaction(); }, kUseLevels);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { DomainLevelsReaction(); }, kUseDomainLevels);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { PerDomainReaction(); }, kUsePerDomain);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ExternalReaction(); }, kNoExternal);
}

// Keys are loaded before the reactions so the enabling follows the stored values. The action
// choice is filled only here, and its stored index is loaded afterwards, once there are items to
// select.
bool WP_DeepFilter::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadKeys();
    ScopeReaction();
    LevelsReaction();
    DomainLevelsReaction();
    PerDomainReaction();
    // Text ids in choice order; the index stored in DPD_DocumentLimitAction refers to this order.
    const unsigned actions[] = {247, 248};
    FillComboFromStrings(Control<wxChoice>(kLimitAction), actions);
    LoadComboIndex(kLimitAction, L"DPD_DocumentLimitAction");
    return true;
}

// Copies every check, the folder text and every number from the settings into the controls without
// running any reaction.
void WP_DeepFilter::LoadKeys()
{
    for (const Bound& check : kChecks)
        LoadCheck(check.id, check.key);
    LoadEditText(kFolder, L"DPS_LimitFolder");
    for (const Bound& number : kNumbers)
        LoadEditInt(number.id, number.key);
}

// Reloads and applies the reactions, then lets AdjustForStartMode change scope keys and controls.
// ScopeReaction and PerDomainReaction run again afterwards so the enabling matches what it
// changed.
void WP_DeepFilter::OnSetActive()
{
    LoadKeys();
    LoadComboIndex(kLimitAction, L"DPD_DocumentLimitAction");
    ScopeReaction();
    LevelsReaction();
    DomainLevelsReaction();
    PerDomainReaction();
    AdjustForStartMode();
    ScopeReaction();
    PerDomainReaction();
}

// Disables the folder radio button. If folder scope was stored, it moves the setting to no limit
// and reloads both radio buttons so the group shows the change.
void WP_DeepFilter::FollowAllLinks()
{
    FindWindow(kByFolder)->Disable();
    if (!m_pSettings->GetBool(L"DPS_LimitByFolder"))
        return;
    m_pSettings->SetBool(L"DPS_LimitByFolder", false);
    m_pSettings->SetBool(L"DPS_NoLimit", true);
    LoadCheck(kNoLimit, L"DPS_NoLimit");
    LoadCheck(kByFolder, L"DPS_LimitByFolder");
}

void WP_DeepFilter::AdjustForStartMode()
{
    if (m_pSettings->GetBool(L"UseSearch")) {
        FollowAllLinks();
        return;
    }
    FindWindow(kByFolder)->Enable();
    const std::wstring start = platform::Trim(m_pSettings->GetString(L"InitialUrl"));
    // An address of at most five characters, even "file:" itself, changes nothing here.
    if (start.size() <= 5)
        return;
    if (platform::ToLower(start.substr(0, 5)) == L"file:") {
        FollowAllLinks();
        return;
    }
    if (m_pSettings->GetBool(L"DPS_LimitByFolder") &&
        !platform::Trim(m_pSettings->GetString(L"DPS_LimitFolder")).empty())
        return; // the user's own folder stays
    // The folder from the parsed address: a query or fragment holding "/"
    // must not make a prefix that no link of the site has.
    const std::wstring folder = WP_SelectTarget::StartFolder(start);
    // An empty result leaves the stored folder as it is.
    if (folder.empty())
        return;
    m_pSettings->SetString(L"DPS_LimitFolder", folder);
    LoadEditText(kFolder, L"DPS_LimitFolder");
}

// The folder edit and sub-folder box follow the folder choice. "Scan initial only" forces a
// one-level domain limit and locks it. Folder scope forces no-external on and the domain limit
// off, and locks both. The free choice unlocks them. ExternalReaction runs last because the
// no-external box may just have changed.
void WP_DeepFilter::ScopeReaction()
{
    const auto checked = [this](int id) { return Control<wxRadioButton>(id)->GetValue(); };
    const auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            FindWindow(id)->Enable(on);
    };
    const bool byFolder = checked(kByFolder);
    enable({kAllowSubFolder, kFolder}, byFolder);
    auto* domainLevels = Control<wxCheckBox>(kUseDomainLevels);
    if (checked(kScanInitialOnly)) {
        domainLevels->SetValue(true);
        // ChangeValue sends no text event; the "1" reaches the settings only through SaveSettings.
        Control<wxTextCtrl>(kDomainLevels)->ChangeValue("1");
        enable({kUseDomainLevels, kDomainLevels, kDomainLevelsLabel}, false);
        enable({kNoExternal}, true);
    } else if (byFolder) {
        // SetValue on a check box sends no event, which is why ExternalReaction is called by hand
        // at the end.
        Control<wxCheckBox>(kNoExternal)->SetValue(true);
        domainLevels->SetValue(false);
        enable({kUseDomainLevels, kDomainLevels, kDomainLevelsLabel, kNoExternal}, false);
    } else {
        // The levels follow their own box, so a free choice never shows them
        // editable while the box is off.
        enable({kUseDomainLevels, kNoExternal}, true);
        DomainLevelsReaction();
    }
    ExternalReaction();
}

void WP_DeepFilter::ExternalReaction()
{
    // Enables the allow-external box from the no-external box's state through EnableByCheck.
    EnableByCheck(kNoExternal, {kAllowExternal});
}

void WP_DeepFilter::LevelsReaction()
{
    EnableByCheck(kUseLevels, {kLevels, kLevelsLabel});
}

void WP_DeepFilter::DomainLevelsReaction()
{
    EnableByCheck(kUseDomainLevels, {kDomainLevels, kDomainLevelsLabel});
}

void WP_DeepFilter::PerDomainReaction()
{
    // The action list stands on the per-domain line and goes with it.
    EnableByCheck(kUsePerDomain, {kPerDomain, kLimitAction});
}

// Writes the controls back in table order. The folder is written before the trailing "/" rule so
// the rule can read and patch the stored value; the edit is then reloaded so it shows what was
// saved. For example, "docs" becomes "docs/".
void WP_DeepFilter::SaveSettings()
{
    for (const Bound& check : kChecks)
        SaveCheck(check.id, check.key);
    SaveEditText(kFolder, L"DPS_LimitFolder");
    // A typed folder is a prefix of links: without its "/" it would also
    // let in "docs2/" beside "docs/".
    if (const std::wstring folder = m_pSettings->GetString(L"DPS_LimitFolder");
        !folder.empty() && folder.back() != L'/') {
        m_pSettings->SetString(L"DPS_LimitFolder", folder + L"/");
        LoadEditText(kFolder, L"DPS_LimitFolder");
    }
    for (const Bound& number : kNumbers)
        SaveEditInt(number.id, number.key);
    SaveComboIndex(kLimitAction, L"DPD_DocumentLimitAction");
}

// First checks the typed text of each number edit, then tests the stored keys as they stand, not
// the controls. It stops at the first failure, and a negative level limit is reset to
// kDefaultLevels before the refusal.
bool WP_DeepFilter::ValidateSettings()
{
    // A pasted "12ab" would be saved as 12: refused rather than guessed at.
    for (const Bound& number : kNumbers)
        if (!CheckWholeNumber(this, Control<wxTextCtrl>(number.id)->GetValue().ToStdWstring(),
                              number.id != kPerDomain))
            return false;
    CZelkSettings& s = *m_pSettings;
    const auto refuse = [this](unsigned textId) {
        AppMessageBox(this, textId, 0, MB_OK | MB_ICONHAND);
        return false;
    };
    // Both level limits share one rule: when switched on and negative, the limit is reset to 5,
    // shown in its edit, and the page is refused. Zero passes.
    for (const auto& [use, key, id] : {std::tuple{L"DPL_UseLimit", L"DPL_Limit", kLevels},
                                       std::tuple{L"DPD_UseLimit", L"DPD_Limit", kDomainLevels}}) {
        if (s.GetBool(use) && s.GetNumber(key) < 0) {
            s.SetNumber(key, kDefaultLevels);
            LoadEditInt(id, key);
            return refuse(356);
        }
    }
    // Folder scope with a blank or all-space folder is refused.
    if (s.GetBool(L"DPS_LimitByFolder") && platform::Trim(s.GetString(L"DPS_LimitFolder")).empty())
        return refuse(386);
    // Unlike the levels, the per-domain count must be at least 1 while in use.
    if (s.GetBool(L"DPD_UseDocumentPerDomainLimit") && s.GetNumber(L"DPD_DocumentPerDomainLimit") <= 0)
        return refuse(407);
    return true;
}
