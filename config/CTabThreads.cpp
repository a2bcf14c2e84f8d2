/*
 * Builds and runs the download queue page. CreateControls puts every control in one titled box and
 * indents the options that belong to a radio button or checkbox. OnInitDialog first clamps the
 * stored numbers, fills the predefined agent list from theUserAgentList, loads every control and
 * then sets which controls are enabled. SaveSettings writes the controls to the store, clamps
 * again and reloads the number fields so the user sees any corrected value. ValidateSettings
 * clamps once more before its one refusal, a custom user agent that
 * CUserAgentList::IsSendableAgent rejects.
 */
#include "config/CTabThreads.h"

#include "app/AppMessageBox.h"
#include "config/CheckKeys.h"
#include "config/NumberEdit.h"
#include "filters/CUserAgentList.h"
#include "foundation/CStringTable.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <climits>

namespace {

// String-table ids of the four domain-level choices, appended in this order, so the saved
// DomainLevel is an index into this array.
constexpr std::uint32_t kDomainLevelTexts[] = {625, 626, 627, 628};
constexpr wchar_t kBadAgentText[] =
    L"The custom user-agent text must not contain line breaks, tabs or other control characters.";

// Each radio button has its own boolean key here, so the queue algorithm and the user-agent kind
// are stored as separate flags. The hidden thread-monitor checkbox also loads and saves through
// this table.
const CHECK_KEY kChecks[] = {
    {CTabThreads::kShowThreadMonitor, L"ShowThreadMonitor"},
    {CTabThreads::kCustomPTLimit, L"CustomPTLimit"},
    {CTabThreads::kLinear, L"DLAlgoritm1"},
    {CTabThreads::kDistributed, L"DLAlgoritm2"},
    {CTabThreads::kSeparateProxy, L"SeparateProxy"},
    {CTabThreads::kMaskUserAgent, L"MaskUserAgent"},
    {CTabThreads::kRandomMask, L"UA_RandomMask"},
    {CTabThreads::kPredefinedMask, L"UA_PredefinedMask"},
    {CTabThreads::kCustomAgent, L"UA_CustomUserAgent"},
};

// A stored number outside [low, high] becomes fallback.
void Clamp(CZelkSettings& s, const wchar_t* key, int low, int high, int fallback)
{
    // For NumParsingThreads, with low 1, high 200 and fallback 50, both 0 and 250 become 50, while
    // 120 stays.
    const int value = s.GetNumber(key);
    if (value < low || value > high)
        s.SetNumber(key, fallback);
}

// The radio-button form of EnableByCheck.
void EnableByRadio(wxWindow& page, int radioId, std::initializer_list<int> ids)
{
    const auto* radio = dynamic_cast<wxRadioButton*>(page.FindWindow(radioId));
    if (!radio)
        return;
    for (const int id : ids)
        if (wxWindow* window = page.FindWindow(id))
            window->Enable(radio->GetValue());
}

} // namespace

CTabThreads::CTabThreads()
{
    SetCaption(L"Network::Download queue");
}

void CTabThreads::CreateControls()
{
    const int gap = FromDIP(4);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Processing queue");
    wxWindow* box = group->GetStaticBox();
    // Each call adds one horizontal line to the box. The indent is in DIP and is 20 for the
    // sub-options of a radio button or checkbox.
    const auto row = [&](std::initializer_list<wxWindow*> windows, int indent = 0) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->AddSpacer(FromDIP(indent));
        for (wxWindow* window : windows)
            line->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
        group->Add(line, 0, wxALL, gap);
    };
    // wxRB_GROUP starts a new radio group: Linear and Distributed form one group, and the three
    // user-agent kinds from kRandomMask on form another.
    row({new wxRadioButton(box, kLinear, "Linear algorithm (FIFO)", wxDefaultPosition,
                           wxDefaultSize, wxRB_GROUP)});
    row({new wxRadioButton(box, kDistributed, "Distributed by domains")});
    row({new wxStaticText(box, kThreadsPerDomainLabel, "Max. download threads per domain"),
         MakeNumberEdit(box, kThreadsPerDomain)},
        20);
    auto* levels = new wxChoice(box, kDomainLevel);
    for (const std::uint32_t id : kDomainLevelTexts)
        levels->Append(LoadStringText(id));
    row({new wxStaticText(box, kDomainLevelLabel, "Domain detection (level)"), levels}, 20);
    row({new wxCheckBox(box, kSeparateProxy,
                        "Process every link on domain via separate rpoxy "
                        "server (if proxy enabled)")});
    row({new wxStaticText(box, wxID_ANY, "Timeout for download"), MakeNumberEdit(box, kTimeout),
         new wxStaticText(box, wxID_ANY, "seconds")});
    row({new wxStaticText(box, wxID_ANY, "Attempts to download document on timeout issue"),
         MakeNumberEdit(box, kAttempts)});
    row({new wxCheckBox(box, kCustomPTLimit, "Custom limit for parsing threads"),
         MakeNumberEdit(box, kParsingThreads),
         new wxStaticText(box, kParsingThreadsUnit, "threads")});
    row({new wxCheckBox(box, kMaskUserAgent,
                        "Replace user-agent (mask as crawler/browser/search engine bot)")});
    row({new wxRadioButton(box, kRandomMask, "Random, but remember for domain/host",
                           wxDefaultPosition, wxDefaultSize, wxRB_GROUP)},
        20);
    row({new wxRadioButton(box, kPredefinedMask, "From list"),
         new wxChoice(box, kPredefinedAgent, wxDefaultPosition, wxSize(FromDIP(320), -1))},
        20);
    row({new wxRadioButton(box, kCustomAgent, "Custom"),
         new wxComboBox(box, kCustomAgentText, wxEmptyString, wxDefaultPosition,
                        wxSize(FromDIP(420), -1), 0, nullptr, wxCB_DROPDOWN | wxCB_SORT)},
        20);
    // Created hidden and added to no sizer; it exists so that its kChecks entry still loads and
    // saves.
    auto* monitor =
        new wxCheckBox(box, kShowThreadMonitor, "Show threads activity monitor (debug / log)");
    monitor->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND | wxALL, gap);
    SetSizer(sizer);

    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCustomPTLimitClicked(); }, kCustomPTLimit);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnMaskUserAgentClicked(); }, kMaskUserAgent);
    for (const int id : {kLinear, kDistributed})
        Bind(
            wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDLAlgoritmClicked(); }, id);
    for (const int id : {kRandomMask, kPredefinedMask, kCustomAgent})
        Bind(
            wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnUserAgentKindClicked(); }, id);
}

// Shared by OnInitDialog and SaveSettings so the number fields always show the store's values
// after clamping.
void CTabThreads::LoadNumbers()
{
    LoadEditInt(kParsingThreads, L"NumParsingThreads");
    LoadEditInt(kThreadsPerDomain, L"ThreadsPerDomain");
    LoadEditInt(kTimeout, L"DLTimeout");
    LoadEditInt(kAttempts, L"DLAttempts");
}

bool CTabThreads::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    // Clamping before any control loads means the fields open with corrected values. It also
    // selects the linear algorithm when neither algorithm flag is set.
    ClampSettings();
    auto* agents = Control<wxChoice>(kPredefinedAgent);
    // The list is kept as shown so SaveSettings can map the choice's selection back to an agent's
    // text. Entry 0 is selected first, and any later entry whose text matches the stored one
    // replaces it. A stored text that matches nothing therefore leaves the first entry chosen, and
    // an empty list leaves no selection.
    m_randomAgents = theUserAgentList.GetList(true);
    const std::wstring stored = m_pSettings->GetString(L"UA_PredefinedMaskSIDX");
    for (const UA_ITEM& agent : m_randomAgents) {
        const int entry = agents->Append(agent.description);
        if (agent.text == stored || entry == 0)
            agents->SetSelection(entry);
    }
    LoadCheckKeys(*this, kChecks);
    LoadNumbers();
    LoadComboIndex(kDomainLevel, L"DomainLevel");
    LoadEditText(kCustomAgentText, L"UA_CustomUserAgentString");
    // Enabling follows loading so each dependent control matches the loaded checkbox and radio
    // state.
    OnCustomPTLimitClicked();
    OnDLAlgoritmClicked();
    OnMaskUserAgentClicked();
    auto* custom = Control<wxComboBox>(kCustomAgentText);
    // The loaded custom text is put back after the suggestions from GetList(false) are appended,
    // so it stays the shown value.
    const wxString typed = custom->GetValue();
    for (const UA_ITEM& agent : theUserAgentList.GetList(false))
        custom->Append(agent.text);
    custom->ChangeValue(typed);
    return true;
}

void CTabThreads::OnCustomPTLimitClicked()
{
    EnableByCheck(kCustomPTLimit, {kParsingThreads, kParsingThreadsUnit});
}

void CTabThreads::OnDLAlgoritmClicked()
{
    EnableByRadio(*this, kDistributed,
                  {kThreadsPerDomainLabel, kThreadsPerDomain, kDomainLevelLabel, kDomainLevel});
}

void CTabThreads::OnMaskUserAgentClicked()
{
    // Unchecking disables all five controls. Checking enables them and then lets the chosen agent
    // kind disable the list or text field that does not belong to it.
    EnableByCheck(kMaskUserAgent,
                  {kRandomMask, kPredefinedMask, kCustomAgent, kCustomAgentText, kPredefinedAgent});
    if (Control<wxCheckBox>(kMaskUserAgent)->GetValue())
        OnUserAgentKindClicked();
}

void CTabThreads::OnUserAgentKindClicked()
{
    EnableByRadio(*this, kPredefinedMask, {kPredefinedAgent});
    EnableByRadio(*this, kCustomAgent, {kCustomAgentText});
}

void CTabThreads::ClampSettings()
{
    CZelkSettings& s = *m_pSettings;
    Clamp(s, L"NumParsingThreads", 1, 200, 50);
    // These three have no real upper bound, so only values below 1 are replaced.
    Clamp(s, L"ThreadsPerDomain", 1, INT_MAX, 1);
    Clamp(s, L"DLTimeout", 1, INT_MAX, 60);
    Clamp(s, L"DLAttempts", 1, INT_MAX, 3);
    if (!s.GetBool(L"DLAlgoritm1") && !s.GetBool(L"DLAlgoritm2"))
        s.SetBool(L"DLAlgoritm1", true);
}

void CTabThreads::SaveSettings()
{
    SaveCheckKeys(*this, kChecks);
    SaveEditInt(kParsingThreads, L"NumParsingThreads");
    SaveEditInt(kThreadsPerDomain, L"ThreadsPerDomain");
    SaveComboIndex(kDomainLevel, L"DomainLevel");
    SaveEditInt(kTimeout, L"DLTimeout");
    SaveEditInt(kAttempts, L"DLAttempts");
    SaveEditText(kCustomAgentText, L"UA_CustomUserAgentString");
    // Without any listed agent the stored choice stays as it was.
    if (!m_randomAgents.empty()) {
        const int selection = Control<wxChoice>(kPredefinedAgent)->GetSelection();
        // A selection of -1 (none), or one past the kept list, falls back to the first agent, so
        // whenever agents are listed a text is stored.
        const std::size_t index = selection >= 0 && std::size_t(selection) < m_randomAgents.size()
                                      ? std::size_t(selection)
                                      : 0;
        m_pSettings->SetString(L"UA_PredefinedMaskSIDX", m_randomAgents[index].text);
    }
    // Clamping after writing means an edited 0 parsing threads is stored, and then shown, as 50.
    ClampSettings();
    LoadNumbers();
}

bool CTabThreads::ValidateSettings()
{
    // Numbers are clamped rather than refused, so this method refuses only for the custom agent;
    // an empty custom agent passes.
    ClampSettings();
    const std::wstring custom = m_pSettings->GetString(L"UA_CustomUserAgentString");
    if (!custom.empty() && !CUserAgentList::IsSendableAgent(custom)) {
        AppMessageBoxText(this, kBadAgentText, MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}
