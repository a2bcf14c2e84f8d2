/*
 * Lays out the HTTP authorization page: the basic login fields and the initial-only box sit under
 * one check box, and the login URL combo and its note under another. Two tables pair the checks
 * and edits with their keys. Every showing reloads the keys, refills the URL combo from CIEHistory
 * and defaults the login URL to InitialUrl. Saving trims the URL, and ValidateSettings tests the
 * stored keys.
 */
#include "config/wizard/WP_HTTPAuthorization.h"

#include "app/AppMessageBox.h"
#include "config/CIEHistory.h"
#include "config/PageLayout.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr std::pair<int, const wchar_t*> kChecks[] = {
    {WP_HTTPAuthorization::kBasic, L"AuthBasicHTTP"},
    {WP_HTTPAuthorization::kWebForm, L"AuthWebForm"},
    {WP_HTTPAuthorization::kInitialOnly, L"AuthBasicInitial"}};
constexpr std::pair<int, const wchar_t*> kTexts[] = {
    {WP_HTTPAuthorization::kLogin, L"AuthBasicLogin"},
    {WP_HTTPAuthorization::kPassword, L"AuthBasicPassword"}};

} // namespace

WP_HTTPAuthorization::WP_HTTPAuthorization()
{
    SetCaption(L"HTTP Authorization");
}

void WP_HTTPAuthorization::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    sizer->Add(MakeHeading(this, "HTTP Authorization:"), 0, wxALL, gap);
    sizer->Add(new wxCheckBox(this, kBasic, "Basic authorization"), 0, wxLEFT | wxRIGHT | wxTOP, gap);
    auto* basic = new LabelledGrid(this);
    basic->AddField(kLoginLabel, "Login", new wxTextCtrl(this, kLogin));
    basic->AddField(kPasswordLabel, "Password",
                    new wxTextCtrl(this, kPassword, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD));
    // The wider margin indents the grid under its check box.
    sizer->Add(basic, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap * 4);
    sizer->Add(new wxCheckBox(this, kInitialOnly, "Use authorization on initial link/domain only"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap * 4);
    sizer->Add(new wxCheckBox(this, kWebForm, "Web Form authorization"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap * 3);
    auto* form = new LabelledGrid(this);
    form->AddField(kLoginUrlLabel, "Login URL",
                   new wxComboBox(this, kLoginUrl, "", wxDefaultPosition, FromDIP(wxSize(360, -1))));
    sizer->Add(form, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap * 4);
    auto* note = new wxStaticText(this, kWebFormNote,
                                  "By start project you must to authorize on login URL via "
                                  "internal web browser. Login and passwords will not be saved in "
                                  "project settings.");
    note->Wrap(FromDIP(420));
    sizer->Add(note, 0, wxALL, gap * 4);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReaction(); }, kBasic);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReaction(); }, kWebForm);
}

void WP_HTTPAuthorization::OnSetActive()
{
    for (const auto& [id, key] : kChecks)
        LoadCheck(id, key);
    for (const auto& [id, key] : kTexts)
        LoadEditText(id, key);
    auto* combo = Control<wxComboBox>(kLoginUrl);
    // Cleared first, since this runs on every showing.
    combo->Clear();
    CIEHistory().FillComboBox(combo, 1);
    // An empty login URL takes InitialUrl, and that default is written into the settings, not only
    // into the combo.
    if (m_pSettings->GetString(L"AuthWebFormLogin").empty())
        m_pSettings->SetString(L"AuthWebFormLogin", m_pSettings->GetString(L"InitialUrl"));
    combo->SetValue(m_pSettings->GetString(L"AuthWebFormLogin"));
    EnableReaction();
}

void WP_HTTPAuthorization::EnableReaction()
{
    // The initial-only box belongs to basic authorization and is disabled with its fields.
    EnableByCheck(kBasic, {kLoginLabel, kLogin, kPasswordLabel, kPassword, kInitialOnly});
    EnableByCheck(kWebForm, {kLoginUrlLabel, kLoginUrl, kWebFormNote});
}

void WP_HTTPAuthorization::SaveSettings()
{
    for (const auto& [id, key] : kChecks)
        SaveCheck(id, key);
    for (const auto& [id, key] : kTexts)
        SaveEditText(id, key);
    // Stored trimmed, so surrounding spaces never reach the URL test in ValidateSettings.
    m_pSettings->SetString(L"AuthWebFormLogin",
                           platform::Trim(Control<wxComboBox>(kLoginUrl)->GetValue().ToStdWstring()));
}

// Reads the stored keys, not the controls. Basic authorization needs a non-blank login (text 404),
// while the password may be empty. Web form authorization needs a non-empty URL that
// IsDownloadableUrl accepts (text 416); with web form off, any URL passes.
bool WP_HTTPAuthorization::ValidateSettings()
{
    if (m_pSettings->GetBool(L"AuthBasicHTTP") &&
        platform::Trim(m_pSettings->GetString(L"AuthBasicLogin")).empty()) {
        AppMessageBox(this, 404, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (!m_pSettings->GetBool(L"AuthWebForm"))
        return true;
    const std::wstring url = m_pSettings->GetString(L"AuthWebFormLogin");
    if (!url.empty() && IsDownloadableUrl(url))
        return true;
    AppMessageBox(this, 416, 0, MB_OK | MB_ICONHAND);
    return false;
}
