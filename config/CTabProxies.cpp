/*
 * Builds and runs the proxy settings page. CreateControls lays out the visible checkboxes and
 * fields, plus a box of extra options that is never shown. OnInitDialog loads every control from
 * the settings store and then sets which fields are enabled. SaveSettings writes the controls back
 * to the store. ValidateSettings judges the store, not the controls, so it only sees the user's
 * edits after SaveSettings has run, which is the order the settings sheet uses when a page is left
 * or OK is pressed.
 */
#include "config/CTabProxies.h"

#include "app/AppMessageBox.h"
#include "config/CheckKeys.h"
#include "config/NumberEdit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr std::uint32_t kNoProxySource = 522;
constexpr std::uint32_t kEmptyProxyList = 355;
constexpr std::uint32_t kNoProxyFile = 474;
// Written back when the stored timeout is below 1, so 0 or -3 becomes 5; a bad timeout is
// corrected rather than refused.
constexpr int kDefaultProxyTimeout = 5;

// Pairs each checkbox id with its store key. LoadCheckKeys and SaveCheckKeys walk this table, so
// the four hidden checkboxes listed here still load and save.
const CHECK_KEY kChecks[] = {
    {CTabProxies::kProxyOnly, L"ProxyOnly"},     {CTabProxies::kUseProxyFile, L"UseProxyFile"},
    {CTabProxies::kCustomProxy, L"CustomProxy"}, {CTabProxies::kProxyCache, L"ProxyCache"},
    {CTabProxies::kProxyZelk, L"ProxyZelk"},     {CTabProxies::kProxyAnonymous, L"ProxyAnonymous"},
    {CTabProxies::kFastProxies, L"FastProxies"},
};

} // namespace

CTabProxies::CTabProxies()
{
    SetCaption(L"Network::Proxy server(s)");
}

void CTabProxies::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxCheckBox(this, kProxyOnly,
                              "Do not use direct connection (scan via Proxy Servers only)"),
               0, wxALL, gap);

    sizer->Add(new wxCheckBox(this, kUseProxyFile, "Use file with proxies list:"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    file->Add(new wxTextCtrl(this, kProxyFile, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY),
              1, wxRIGHT, gap);
    file->Add(new wxButton(this, kBrowseProxyFile, "File..."));
    sizer->Add(file, 0, wxEXPAND | wxALL, gap);

    sizer->Add(new wxCheckBox(this, kCustomProxy, "Use proxy server(s) [proxy:port]"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(new wxTextCtrl(this, kProxyList, wxEmptyString, wxDefaultPosition,
                              wxSize(-1, FromDIP(120)), wxTE_MULTILINE),
               1, wxEXPAND | wxALL, gap);

    // Options the program keeps but does not offer: loaded and saved, never shown.
    auto* hidden = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // The hidden controls are parented to the static box, as wxStaticBoxSizer expects for its
    // children.
    wxWindow* box = hidden->GetStaticBox();
    hidden->Add(new wxCheckBox(box, kProxyCache, "Cache proxy validation"));
    hidden->Add(
        new wxCheckBox(box, kProxyZelk, "Get proxies list from Zelk 3 site (max. 100 servers)"));
    hidden->Add(new wxCheckBox(box, kProxyAnonymous, "Anonymous only"));
    hidden->Add(new wxCheckBox(box, kFastProxies, "Timeout for proxy less or equal"));
    hidden->Add(MakeNumberEdit(box, kProxyTimeout));
    hidden->Add(new wxStaticText(box, kProxyTimeoutUnit, "ms"));
    sizer->Add(hidden, 0, wxEXPAND);
    // Hiding the sizer keeps its controls alive, so the lookups by id in OnInitDialog and
    // SaveSettings still find them.
    sizer->Hide(hidden);
    SetSizer(sizer);

    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseProxyFileClicked(); }, kUseProxyFile);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCustomProxyClicked(); }, kCustomProxy);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFastProxiesClicked(); }, kFastProxies);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseProxyFile(); }, kBrowseProxyFile);
}

bool CTabProxies::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheckKeys(*this, kChecks);
    LoadEditText(kProxyFile, L"ProxyFile");
    LoadEditText(kProxyList, L"ProxyList");
    LoadEditInt(kProxyTimeout, L"ProxyTimeout");
    // Run after loading so that the fields depending on each checkbox start enabled or disabled to
    // match the stored state.
    OnUseProxyFileClicked();
    OnCustomProxyClicked();
    OnFastProxiesClicked();
    return true;
}

void CTabProxies::OnUseProxyFileClicked()
{
    EnableByCheck(kUseProxyFile, {kProxyFile, kBrowseProxyFile});
}

void CTabProxies::OnCustomProxyClicked()
{
    EnableByCheck(kCustomProxy, {kProxyList});
}

void CTabProxies::OnFastProxiesClicked()
{
    EnableByCheck(kFastProxies, {kProxyTimeout, kProxyTimeoutUnit});
}

void CTabProxies::OnBrowseProxyFile()
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        "Text files(*.txt)|*.txt|List files(*.lst)|*.lst|All Files|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancel leaves the path as it was; ChangeValue sets the text without sending a text-changed
    // event.
    if (dialog.ShowModal() == wxID_OK)
        Control<wxTextCtrl>(kProxyFile)->ChangeValue(dialog.GetPath());
}

void CTabProxies::SaveSettings()
{
    SaveCheckKeys(*this, kChecks);
    SaveEditText(kProxyFile, L"ProxyFile");
    SaveEditText(kProxyList, L"ProxyList");
    SaveEditInt(kProxyTimeout, L"ProxyTimeout");
}

bool CTabProxies::ValidateSettings()
{
    const CZelkSettings& s = *m_pSettings;
    // ProxyZelk counts as a source here although its checkbox is never shown.
    if (s.GetBool(L"ProxyOnly") && !s.GetBool(L"UseProxyFile") && !s.GetBool(L"CustomProxy") &&
        !s.GetBool(L"ProxyZelk")) {
        AppMessageBox(this, kNoProxySource, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (s.GetNumber(L"ProxyTimeout") < 1) {
        m_pSettings->SetNumber(L"ProxyTimeout", kDefaultProxyTimeout);
        LoadEditInt(kProxyTimeout, L"ProxyTimeout");
    }
    // Only a truly empty string is refused; a list holding only blanks or line breaks passes.
    if (s.GetBool(L"CustomProxy") && s.GetString(L"ProxyList").empty()) {
        AppMessageBox(this, kEmptyProxyList, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (s.GetBool(L"UseProxyFile") && s.GetString(L"ProxyFile").empty()) {
        AppMessageBox(this, kNoProxyFile, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}
