/*
 * The page where a people search in the United States gets its state and city. OnInitDialog fills
 * the state list and that state's cities from the stored "CUsaGeoState" and "CUsaGeoCity" keys,
 * and when UnavailableReason gives a text it shows it in red and disables the state and city
 * controls. SaveSettings writes the controls back to the two keys. ValidateSettings reads those
 * keys rather than the controls, so it judges what SaveSettings last wrote.
 */
#include "config/wizard/WP_USAGeo.h"

#include "app/AppMessageBox.h"
#include "config/PageLayout.h"
#include "config/UsaGeoLists.h"
#include "filters/CUsaGeoData.h"
#include "filters/PeopleSearchService.h"
#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "platform/Locale.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Each label has its own id next to its control's, so OnInitDialog can switch the label and the
// control on or off together.
enum
{
    kStateLabel = 1171,
    kState = 1170,
    kCityLabel = 1155,
    kCity = 1154,
    kUnavailable = 1156,
};

// Our own texts.
constexpr unsigned kUnavailableText = 3132; // "%1" is the reason
// String-table ids of the reasons that fill the "%1" of kUnavailableText, and of the missing-state
// message.
constexpr unsigned kNoStatesText = 3133;
constexpr unsigned kNoServiceText = 3134;
constexpr unsigned kNoStateText = 3135;

} // namespace

WP_USAGeo::WP_USAGeo()
{
    SetCaption(L"USA GeoSearch");
}

// Missing states are checked before the service, so with neither present only the missing-states
// reason is shown.
std::wstring WP_USAGeo::UnavailableReason()
{
    if (theUsaGeoData.GetStateNames().empty())
        return FormatStringText(LoadStringText(kUnavailableText), {LoadStringText(kNoStatesText)});
    if (!IsPeopleSearchConfigured())
        return FormatStringText(LoadStringText(kUnavailableText), {LoadStringText(kNoServiceText)});
    return {};
}

void WP_USAGeo::CreateControls()
{
    const int gap = FromDIP(4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeHeading(this, "USA Geographical Search"), 0, wxALL, gap);
    auto* grid = new LabelledGrid(this);
    grid->AddField(kStateLabel, "Select state:", new wxChoice(this, kState));
    grid->AddField(kCityLabel, "Specify city:", new wxComboBox(this, kCity));
    sizer->Add(grid, 0, wxEXPAND | wxALL, gap);
    auto* about = new wxStaticText(
        this, wxID_ANY,
        "This search depends on public directories of people in the United States: the program asks "
        "the people-search service for many short family names in the chosen city and collects the "
        "e-mail addresses its result pages list.");
    about->Wrap(FromDIP(440));
    sizer->Add(about, 0, wxALL, gap);
    auto* unavailable = new wxStaticText(this, kUnavailable, "");
    unavailable->SetForegroundColour(*wxRED);
    sizer->Add(unavailable, 0, wxALL, gap);
    SetSizer(sizer);
    // Only the state choice has a handler, because changing the state changes the city list; typed
    // city text needs no reaction.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnStateChanged(); }, kState);
}

bool WP_USAGeo::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    // The states must be filled first: FillCities reads the state choice to know whose cities to
    // list.
    FillStates(Control<wxChoice>(kState), m_pSettings->GetString(L"CUsaGeoState"));
    FillCities(Control<wxChoice>(kState), Control<wxComboBox>(kCity), m_pSettings->GetString(L"CUsaGeoCity"));
    const std::wstring reason = UnavailableReason();
    auto* unavailable = Control<wxStaticText>(kUnavailable);
    unavailable->SetLabel(reason);
    unavailable->Wrap(FromDIP(440));
    // The labels are disabled along with their controls; the explanation and the reason line stay
    // active.
    for (const int id : {kStateLabel, kState, kCityLabel, kCity})
        FindWindow(id)->Enable(reason.empty());
    return true;
}

void WP_USAGeo::OnStateChanged()
{
    FillCities(Control<wxChoice>(kState), Control<wxComboBox>(kCity));
}

void WP_USAGeo::SaveSettings()
{
    auto* state = Control<wxChoice>(kState);
    // With no state chosen, an empty name is stored, which ValidateSettings then refuses as an
    // unknown state.
    m_pSettings->SetString(L"CUsaGeoState", state->GetSelection() == wxNOT_FOUND
                                                ? std::wstring()
                                                : state->GetStringSelection().ToStdWstring());
    m_pSettings->SetString(L"CUsaGeoCity", Control<wxComboBox>(kCity)->GetValue().ToStdWstring());
}

bool WP_USAGeo::ValidateSettings()
{
    if (const std::wstring reason = UnavailableReason(); !reason.empty()) {
        AppMessageBoxText(this, reason, MB_OK | MB_ICONHAND);
        return false;
    }
    const std::vector<std::wstring> states = theUsaGeoData.GetStateNames();
    const std::wstring state = m_pSettings->GetString(L"CUsaGeoState");
    // A stored name that is no longer among the loaded states is refused just like an empty one.
    if (state.empty() || std::find(states.begin(), states.end(), state) == states.end()) {
        AppMessageBox(this, kNoStateText, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    // The city is trimmed first, so a city of spaces only counts as empty and brings up message
    // 405.
    if (platform::Trim(m_pSettings->GetString(L"CUsaGeoCity")).empty()) {
        AppMessageBox(this, 405, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}
