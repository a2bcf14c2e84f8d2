/*
 * Settings page with one checkable list row per entry of theMimeTypes. The checks are stored under
 * MIMEAllowed as a string of Y and N letters, one letter per entry, in table order. The two check
 * boxes load and save through kChecks. The Enable box governs whether the list, the unknown-type
 * box and the reset button can be used. OnInitDialog must insert the rows before CheckByPattern
 * ticks them.
 */
#include "config/CMimeTypeFilter.h"

#include "config/CheckKeys.h"
#include "engine/AppSettingsDefaults.h"
#include "filters/MimeTypes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {

// Pairs each check box id with its settings key, for LoadCheckKeys and SaveCheckKeys.
const CHECK_KEY kChecks[] = {
    {CMimeTypeFilter::kEnable, L"EnableMIMEFilter"},
    {CMimeTypeFilter::kAllowUnknown, L"AllowUnknownMIME"},
};

} // namespace

CMimeTypeFilter::CMimeTypeFilter()
{
    SetCaption(L"Scan settings::MIME filter");
}

void CMimeTypeFilter::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxCheckBox(this, kEnable, "Enable MIME filter (recommended)"), 0, wxALL, gap);
    sizer->Add(new wxListCtrl(this, kList, wxDefaultPosition, wxSize(-1, FromDIP(220)),
                              wxLC_REPORT | wxLC_NO_SORT_HEADER),
               1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* foot = new wxBoxSizer(wxHORIZONTAL);
    foot->Add(new wxCheckBox(this, kAllowUnknown,
                             "Allow scan unknown MIME type (not presents in list)"),
              1, wxALIGN_CENTER_VERTICAL);
    foot->Add(new wxButton(this, kReset, "Reset by default"));
    sizer->Add(foot, 0, wxEXPAND | wxALL, gap);
    SetSizer(sizer);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableClicked(); }, kEnable);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckByPattern(DefaultMimeAllowed()); }, kReset);
}

bool CMimeTypeFilter::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheckKeys(*this, kChecks);
    SetupListColumns(this, L"MIME type", kList, 1);
    auto* list = Control<wxListCtrl>(kList);
    list->EnableCheckBoxes();
    // Row i stands for theMimeTypes[i]; CheckByPattern and SaveSettings rely on that index match.
    for (std::size_t entry = 0; entry < kMimeTypeCount; ++entry)
        list->InsertItem(static_cast<long>(entry), std::wstring(theMimeTypes[entry]));
    CheckByPattern(m_pSettings->GetString(L"MIMEAllowed"));
    // Run after loading, so the stored Enable state decides which controls start enabled.
    OnEnableClicked();
    return true;
}

// Any letter other than Y, or no letter at all, unchecks a row, and letters past the table are
// ignored. Example: "YNY" with five types checks rows 0 and 2 only.
void CMimeTypeFilter::CheckByPattern(const std::wstring& letters)
{
    auto* list = Control<wxListCtrl>(kList);
    for (std::size_t entry = 0; entry < kMimeTypeCount; ++entry)
        list->CheckItem(static_cast<long>(entry), entry < letters.size() && letters[entry] == L'Y');
}

void CMimeTypeFilter::OnEnableClicked()
{
    EnableByCheck(kEnable, {kList, kAllowUnknown, kReset});
}

void CMimeTypeFilter::SaveSettings()
{
    SaveCheckKeys(*this, kChecks);
    auto* list = Control<wxListCtrl>(kList);
    // Starts as all N, so the stored string always has one letter per table entry, whatever length
    // was loaded.
    std::wstring letters(kMimeTypeCount, L'N');
    for (std::size_t entry = 0; entry < kMimeTypeCount; ++entry)
        if (list->IsItemChecked(static_cast<long>(entry)))
            letters[entry] = L'Y';
    m_pSettings->SetString(L"MIMEAllowed", letters);
}
