/*
 * Lays out the phone and fax page and moves its values between controls and settings keys. Two
 * tables pair check boxes and single-line edits with their keys. The multi-line mask edit is
 * handled apart, because the edit holds lines ending in "\n" while FaxNumbersMask stores "\r\n",
 * and because m_maskEnabled can keep it from being edited or saved. ValidateSettings saves first
 * and then tests the stored keys.
 */
#include "config/wizard/WP_FaxHarvester.h"

#include "app/AppMessageBox.h"
#include "config/PageLayout.h"
#include "platform/Locale.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum
{
    kMustContain = 1110,
    kContains = 1203,
    kNotContain = 1109,
    kNotContains = 1202,
    kMasks = 1459,
    kDoubleZero = 1108,
    kNoRepeats = 1107,
};

constexpr std::pair<int, const wchar_t*> kChecks[] = {
    {kMustContain, L"FaxStringMustContains"},
    {kNotContain, L"FaxStringNotContains"},
    {kDoubleZero, L"FaxNoDoubleZero"},
    {kNoRepeats, L"FaxNoRepeatingNumbers"}};
constexpr std::pair<int, const wchar_t*> kTexts[] = {{kContains, L"FaxContainsString"},
                                                     {kNotContains, L"FaxNotContainsString"}};

// Lines as the edit keeps them ("\n") or as the key stores them ("\r\n").
std::wstring WithLineEnds(const std::wstring& text, const wchar_t* end)
{
    std::wstring out;
    // Every "\r" is dropped and every "\n" becomes end, so "a\r\nb" and "a\nb" both give "a", end,
    // "b", and converting back and forth never doubles a "\r".
    for (wchar_t c : text) {
        if (c == L'\n')
            out += end;
        else if (c != L'\r')
            out += c;
    }
    return out;
}

} // namespace

WP_FaxHarvester::WP_FaxHarvester()
{
    SetCaption(L"FAX/Phones parser");
}

void WP_FaxHarvester::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    const auto add = [&](wxWindow* window, int left, int proportion = 0) {
        sizer->Add(window, proportion, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, left);
    };
    add(MakeHeading(this, "FAX/Phone parser settings:"), gap);
    add(new wxCheckBox(this, kMustContain, "String with number must contain substring(s)"), gap);
    // The deeper indent ties each substring edit to the check box above it.
    add(new wxTextCtrl(this, kContains), FromDIP(20));
    add(new wxCheckBox(this, kNotContain, "String with number does not contain substring(s)"), gap);
    add(new wxTextCtrl(this, kNotContains), FromDIP(20));
    add(new wxStaticText(this, wxID_ANY, "Collect phones/faxes by mask:"), gap);
    // A fixed-width font and horizontal scrolling keep mask columns lined up; proportion 1 below
    // lets this edit take the page's spare height.
    auto* masks = new wxTextCtrl(this, kMasks, "", wxDefaultPosition, FromDIP(wxSize(-1, 150)),
                                 wxTE_MULTILINE | wxHSCROLL);
    masks->SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_TELETYPE)));
    add(masks, gap, 1);
    add(new wxCheckBox(this, kDoubleZero,
                       "Replace double zero to plus (before filtering number by mask)"),
        gap);
    add(new wxCheckBox(this, kNoRepeats, "Exclude duplicated numbers"), gap);
    sizer->Add(0, 0, 0, wxBOTTOM, gap);
    SetSizer(sizer);
    for (int id : {kMustContain, kNotContain})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SubstringReaction(); }, id);
}

// Loads once, when the page is built. The masks are converted to "\n" lines, and the edit is
// disabled, while still showing them, when m_maskEnabled is false.
bool WP_FaxHarvester::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    for (const auto& [id, key] : kChecks)
        LoadCheck(id, key);
    for (const auto& [id, key] : kTexts)
        LoadEditText(id, key);
    auto* masks = Control<wxTextCtrl>(kMasks);
    masks->ChangeValue(WithLineEnds(m_pSettings->GetString(L"FaxNumbersMask"), L"\n"));
    masks->Enable(m_maskEnabled);
    SubstringReaction();
    return true;
}

void WP_FaxHarvester::SubstringReaction()
{
    EnableByCheck(kMustContain, {kContains});
    EnableByCheck(kNotContain, {kNotContains});
}

void WP_FaxHarvester::SaveSettings()
{
    for (const auto& [id, key] : kChecks)
        SaveCheck(id, key);
    for (const auto& [id, key] : kTexts)
        SaveEditText(id, key);
    // With editing blocked, FaxNumbersMask keeps its stored value instead of taking the edit's
    // text.
    if (m_maskEnabled) {
        const std::wstring typed = Control<wxTextCtrl>(kMasks)->GetValue().ToStdWstring();
        m_pSettings->SetString(L"FaxNumbersMask", WithLineEnds(typed, L"\r\n"));
    }
}

// Saves before testing, and that save stands even when the page is refused. Only the first failing
// rule is reported: a switched-on substring test with a blank string gives text 535, and otherwise
// blank masks give 583. Masks are tested even when m_maskEnabled is false.
bool WP_FaxHarvester::ValidateSettings()
{
    SaveSettings();
    const auto blank = [this](const wchar_t* key) {
        return platform::Trim(m_pSettings->GetString(key)).empty();
    };
    unsigned refusal = 0;
    if (m_pSettings->GetBool(L"FaxStringMustContains") && blank(L"FaxContainsString"))
        refusal = 535;
    else if (m_pSettings->GetBool(L"FaxStringNotContains") && blank(L"FaxNotContainsString"))
        refusal = 535;
    else if (blank(L"FaxNumbersMask"))
        refusal = 583;
    if (refusal == 0)
        return true;
    AppMessageBox(this, refusal, 0, MB_OK | MB_ICONHAND);
    return false;
}
