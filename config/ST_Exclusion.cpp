/*
 * Builds and runs the document-filter page, which chooses which links are downloaded by file type
 * and sets the largest document to scan. CreateControls lays out three exclusive radio buttons,
 * two type lists, a check for links with no type and a size limit. OnInitDialog loads these from
 * the settings store, and SaveSettings writes them back under the same keys. OnIgnoreTypeClicked
 * runs after loading and on each click, so each list is usable only while its radio button is on.
 * ValidateSettings refuses a size outside the range that fits the download limit.
 */
#include "config/ST_Exclusion.h"

#include "app/AppMessageBox.h"
#include "config/CheckKeys.h"
#include "config/EditLines.h"
#include "config/NumberEdit.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr wchar_t kBadSize[] =
    L"ERROR:\nThe document size limit must be a number of KBytes from 0 to 4194303.";

// Both LoadCheckKeys and SaveCheckKeys use this table, so each check and radio button is read and
// written under the same key. The three radio buttons are stored as separate flags.
const CHECK_KEY kChecks[] = {
    {ST_Exclusion::kIgnoreType, L"IgnoreType"},
    {ST_Exclusion::kScanButExclude, L"ScanButExclude"},
    {ST_Exclusion::kScanOnlyType, L"ScanOnlyType"},
    {ST_Exclusion::kAllowWithoutType, L"AllowDocumentsWOExt"},
    {ST_Exclusion::kUseSizeLimit, L"UseDocumentSizeLimit"},
};

// Radio buttons are tried before check boxes because the page uses both. A control id that is
// missing, or that is neither kind of control, counts as unchecked.
bool Checked(wxWindow& page, int id)
{
    if (auto* radio = dynamic_cast<wxRadioButton*>(page.FindWindow(id)))
        return radio->GetValue();
    auto* box = dynamic_cast<wxCheckBox*>(page.FindWindow(id));
    return box && box->GetValue();
}

} // namespace

ST_Exclusion::ST_Exclusion()
{
    SetCaption(L"Scan settings::Document filter");
}

void ST_Exclusion::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const auto list = [this](int id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(-1, FromDIP(60)),
                              wxTE_MULTILINE);
    };
    // wxRB_GROUP starts a new group here, so this button and the next two radio buttons turn each
    // other off.
    sizer->Add(new wxRadioButton(this, kIgnoreType,
                                 "Scan all files. Do not use exclusion by type. (not recommended)",
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxALL, gap);
    sizer->Add(new wxRadioButton(this, kScanButExclude, "Scan all, but exclude this file types"),
               0, wxLEFT | wxRIGHT, gap);
    // A proportion of 1 makes the two type lists share any extra height of the page.
    sizer->Add(list(kExcludedTypes), 1, wxEXPAND | wxALL, gap);
    sizer->Add(new wxRadioButton(this, kScanOnlyType, "Scan this file types only"), 0,
               wxLEFT | wxRIGHT, gap);
    sizer->Add(list(kOnlyTypes), 1, wxEXPAND | wxALL, gap);
    sizer->Add(new wxCheckBox(this, kAllowWithoutType,
                              "Allow links without extensions (usual scripts)"),
               0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    auto* size = new wxBoxSizer(wxHORIZONTAL);
    size->Add(new wxCheckBox(this, kUseSizeLimit, "Do not scan documents larger than"), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    size->Add(MakeNumberEdit(this, kSizeLimit), 0, wxRIGHT, gap);
    size->Add(new wxStaticText(this, kSizeUnit, "KBytes"), 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(size, 0, wxALL, gap);
    SetSizer(sizer);
    // Each radio button and the size check refresh which controls are enabled. Without this, a
    // list would stay enabled after its mode was left.
    for (const int id : {kIgnoreType, kScanButExclude, kScanOnlyType})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnIgnoreTypeClicked(); }, id);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnIgnoreTypeClicked(); }, kUseSizeLimit);
}

bool ST_Exclusion::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheckKeys(*this, kChecks);
    LoadEditInt(kSizeLimit, L"MaxScanDocumentSize");
    LoadEditLines(*this, kExcludedTypes, L"DoNotScanTypes");
    LoadEditLines(*this, kOnlyTypes, L"ScanOnlyTypes");
    // This runs after the values are loaded, so the enabled state matches the saved mode from the
    // start.
    OnIgnoreTypeClicked();
    return true;
}

void ST_Exclusion::OnIgnoreTypeClicked()
{
    FindWindow(kExcludedTypes)->Enable(Checked(*this, kScanButExclude));
    FindWindow(kOnlyTypes)->Enable(Checked(*this, kScanOnlyType));
    // Links with no type are only a question when scanning only the listed types, so this check
    // follows that radio button.
    FindWindow(kAllowWithoutType)->Enable(Checked(*this, kScanOnlyType));
    EnableByCheck(kUseSizeLimit, {kSizeLimit, kSizeUnit});
}

void ST_Exclusion::SaveSettings()
{
    SaveCheckKeys(*this, kChecks);
    SaveEditInt(kSizeLimit, L"MaxScanDocumentSize");
    // Both lists are saved whichever mode is chosen, so switching modes does not lose the other
    // list.
    SaveEditLines(*this, kExcludedTypes, L"DoNotScanTypes");
    SaveEditLines(*this, kOnlyTypes, L"ScanOnlyTypes");
}

// The size times 1024 must fit the download's 32-bit limit.
bool ST_Exclusion::ValidateSettings()
{
    // For example, 4194303 × 1024 = 4,294,966,272, which is just under 2^32 = 4,294,967,296.
    if (!m_pSettings->GetBool(L"UseDocumentSizeLimit"))
        return true; // not read while off
    const std::wstring typed = Control<wxTextCtrl>(kSizeLimit)->GetValue().ToStdWstring();
    const int size = m_pSettings->GetNumber(L"MaxScanDocumentSize");
    // The typed text must be one to seven decimal digits, and the stored number must be within
    // 0..kMaxSizeKb. A stored 4194304 passes the digit test but fails the range test.
    const bool digits = !typed.empty() && typed.size() <= 7 &&
                        typed.find_first_not_of(L"0123456789") == std::wstring::npos;
    if (!digits || size < 0 || size > kMaxSizeKb) {
        AppMessageBoxText(this, kBadSize, MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}
