/*
 * Builds the Network::General page: a three-column grid holding the connection-type choice, a
 * speed-test button, three speed-level edits followed by a "KB/s" label, and the thread-limit
 * edit. OnInitDialog reads the stored values into these controls. Choosing a preset type
 * overwrites only the three level edits. SaveSettings writes each edit to m_pSettings, clamps the
 * stored number into its range and loads it back, so the page always shows what was kept.
 */
#include "config/ST_Network.h"

#include "config/ConnectionTypes.h"
#include "config/NumberEdit.h"
#include "foundation/CStringTable.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The public speed test the button opens: only this fixed https address.
constexpr wchar_t kSpeedTestAddress[] = L"https://www.speedtest.net/";
// Range for the download-thread limit, applied only when the page saves.
constexpr int kMinThreads = 1;
constexpr int kMaxThreadsLimit = 50;

} // namespace

ST_Network::ST_Network()
{
    SetCaption(L"Network::General");
}

void ST_Network::CreateControls()
{
    const int gap = FromDIP(6);
    // Three columns: label, control, then a third cell (button, unit label or spacer).
    auto* grid = new wxFlexGridSizer(3, gap, gap);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
    };

    label("Connection type:");
    auto* types = new wxChoice(this, kConnectionType);
    // An entry whose text is null takes its caption from the string table, so the custom type
    // still gets a name.
    for (const CONNECTION_TYPE& type : kConnectionTypes)
        types->Append(type.text ? wxString(type.text)
                                : wxString(LoadStringText(kCustomConnectionTextId)));
    grid->Add(types, 0, wxEXPAND);
    grid->Add(new wxButton(this, kSpeedTest, "Launch speed test"));

    const struct
    {
        int id;
        const char* text;
    } limits[] = {{kHighLimit, "High speed limit"},
                  {kNormalLimit, "Normal speed limit"},
                  {kLowLimit, "Low speed limit"}};
    for (const auto& limit : limits) {
        label(limit.text);
        grid->Add(MakeNumberEdit(this, limit.id, 90));
        label("KB/s");
    }
    label("Download threads limit");
    grid->Add(MakeNumberEdit(this, kMaxThreads, 90));
    // Fills the third column so the grid stays three cells wide.
    grid->AddSpacer(0);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, gap);
    SetSizer(sizer);

    types->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnConnectionTypeChanged(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSpeedTest(); }, kSpeedTest);
}

bool ST_Network::OnInitDialog()
{
    // The base class runs first so that the controls exist before the stored values are read into
    // them.
    CSettingsPropertyPage::OnInitDialog();
    LoadComboIndex(kConnectionType, L"ConnectionType");
    LoadEditInt(kMaxThreads, L"MaxThreads");
    LoadEditInt(kNormalLimit, L"NormalLimit");
    LoadEditInt(kHighLimit, L"HighLimit");
    LoadEditInt(kLowLimit, L"LowLimit");
    return true;
}

void ST_Network::OnConnectionTypeChanged()
{
    const int selection = Control<wxChoice>(kConnectionType)->GetSelection();
    // Nothing selected (-1), or an index from kCustomConnectionType on, leaves the user's levels
    // as they are.
    if (selection < 0 || selection >= kCustomConnectionType)
        return;
    const SPEED_LEVELS levels = LevelsOfConnection(kConnectionTypes[selection].speed);
    // ChangeValue sets the text without raising a text-change event.
    Control<wxTextCtrl>(kHighLimit)->ChangeValue(std::to_wstring(levels.high));
    Control<wxTextCtrl>(kNormalLimit)->ChangeValue(std::to_wstring(levels.normal));
    Control<wxTextCtrl>(kLowLimit)->ChangeValue(std::to_wstring(levels.low));
}

void ST_Network::OnSpeedTest()
{
    wxLaunchDefaultBrowser(kSpeedTestAddress);
}

void ST_Network::SaveClamped(int id, const wchar_t* key, int low, int high)
{
    // Saves the raw edit, clamps the stored number, then reloads the edit. For example, 60 threads
    // is stored as 50 and the edit then shows 50.
    SaveEditInt(id, key);
    m_pSettings->SetNumber(key, std::clamp(m_pSettings->GetNumber(key), low, high));
    LoadEditInt(id, key);
}

void ST_Network::SaveSettings()
{
    SaveComboIndex(kConnectionType, L"ConnectionType");
    SaveClamped(kMaxThreads, L"MaxThreads", kMinThreads, kMaxThreadsLimit);
    SaveClamped(kNormalLimit, L"NormalLimit", 0, kMaxSpeedLimit);
    SaveClamped(kHighLimit, L"HighLimit", 0, kMaxSpeedLimit);
    SaveClamped(kLowLimit, L"LowLimit", 0, kMaxSpeedLimit);
}
