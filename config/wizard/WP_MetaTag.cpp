/*
 * Edits which META names a project collects. A radio pair chooses between all names and the list,
 * a checkbox inverts the list, and two checkboxes restrict which documents are read. The five
 * switches map to bool keys through kChecks, so loading and saving walk the same table, and the
 * list is kept under "MetaList". Names are typed or picked in an editable combo preloaded with
 * common names. AddName normalizes each name and skips duplicates. ValidateSettings checks the
 * stored values for combinations that would let no tag through.
 */
#include "config/wizard/WP_MetaTag.h"

#include "app/AppMessageBox.h"
#include "config/PageLayout.h"
#include "config/EntryChecks.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum
{
    kScanAll = 1290,
    kScanList = 1291,
    kExclude = 1120,
    kList = 1266,
    kName = 1165,
    kAdd = 1007,
    kInitialSite = 1118,
    kInterLinks = 1119,
};

// Each pair is a control and its bool key; a switch added here is loaded and saved with no other
// change.
constexpr std::pair<int, const wchar_t*> kChecks[] = {{kScanAll, L"MetaScanAll"},
                                                      {kScanList, L"MetaScanList"},
                                                      {kInitialSite, L"MetaScanInitialSite"},
                                                      {kInterLinks, L"MetaScanInterLinks"},
                                                      {kExclude, L"MetaExcludeList"}};

// These are suggestions only: the combo is editable, so any name can be typed.
constexpr const wchar_t* kCommonNames[] = {L"generator", L"author",   L"description",
                                           L"keywords",  L"abstract", L"distribution",
                                           L"rating",    L"title",    L"revisit",
                                           L"content-language", L"audience", L"robots"};

} // namespace

WP_MetaTag::WP_MetaTag()
{
    SetCaption(L"META Parser");
}

void WP_MetaTag::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    const int indent = FromDIP(20);
    const auto add = [&](wxWindow* window, int left, int proportion = 0) {
        sizer->Add(window, proportion, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, left);
    };
    add(MakeHeading(this, "META tag collector settings"), gap);
    add(new wxRadioButton(this, kScanAll, "Collect all META that presents on webpages",
                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
        gap);
    add(new wxRadioButton(this, kScanList, "Use META list"), gap);
    // The indented controls depend on the list choice, and ListReaction enables or greys them.
    add(new wxCheckBox(this, kExclude, "Search for META that NOT in list"), indent);
    add(new wxListCtrl(this, kList, wxDefaultPosition, FromDIP(wxSize(-1, 120)),
                       wxLC_REPORT | wxLC_SINGLE_SEL),
        indent, 1);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxComboBox(this, kName), 1, wxEXPAND);
    row->Add(new wxButton(this, kAdd, "Add"), 0, wxLEFT, gap);
    sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, indent);
    add(new wxCheckBox(this, kInitialSite, "Process initial website only"), gap);
    add(new wxCheckBox(this, kInterLinks, "Process documents that linked between websites only"),
        gap);
    sizer->Add(0, 0, 0, wxBOTTOM, gap);
    SetSizer(sizer);

    // The two radios form one group, so selecting either re-runs ListReaction.
    for (int id : {kScanAll, kScanList})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ListReaction(); }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddName(); }, kAdd);
    auto* list = Control<wxListCtrl>(kList);
    // The Delete key removes the selected name from the list at once.
    list->Bind(wxEVT_LIST_KEY_DOWN, [list](wxListEvent& event) {
        const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        const int key = event.GetKeyCode();
        if (IsDeleteKey(key) && row >= 0)
            list->DeleteItem(row);
    });
}

bool WP_MetaTag::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    for (const auto& [id, key] : kChecks)
        LoadCheck(id, key);
    SetupListColumns(this, L"META", kList, 1);
    LoadListCtrl(kList, L"MetaList");
    auto* names = Control<wxComboBox>(kName);
    names->Clear();
    for (const wchar_t* name : kCommonNames)
        names->Append(name);
    // Runs after the checks are loaded so the list controls match the stored choice.
    ListReaction();
    return true;
}

void WP_MetaTag::ListReaction()
{
    const bool useList = Control<wxRadioButton>(kScanList)->GetValue();
    // Greyed controls keep their values, and SaveSettings still stores them.
    for (int id : {kList, kName, kExclude, kAdd})
        FindWindow(id)->Enable(useList);
}

bool WP_MetaTag::AddName()
{
    const std::wstring typed = Control<wxComboBox>(kName)->GetValue().ToStdWstring();
    // The check runs on the untrimmed text. A blank entry such as "  " then trims to empty and
    // returns true without adding a row.
    if (!CheckListEntry(this, typed))
        return false;
    const std::wstring name = platform::ToLower(platform::Trim(typed));
    if (name.empty())
        return true;
    auto* list = Control<wxListCtrl>(kList);
    // Comparison ignores case, so " Author " becomes "author" and is not added when a loaded row
    // reads "AUTHOR".
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (platform::EqualsNoCase(list->GetItemText(row).ToStdWstring(), name))
            return true;
    list->InsertItem(list->GetItemCount(), name);
    return true;
}

void WP_MetaTag::SaveSettings()
{
    for (const auto& [id, key] : kChecks)
        SaveCheck(id, key);
    // The list is saved in every mode, so switching back to list mode finds it unchanged.
    SaveListCtrl(kList, L"MetaList");
}

bool WP_MetaTag::ValidateSettings()
{
    const auto on = [this](const wchar_t* key) { return m_pSettings->GetBool(key); };
    unsigned refusal = 0;
    // Either would let no tag through.
    if (on(L"MetaScanList") && !on(L"MetaExcludeList") &&
        platform::Trim(m_pSettings->GetString(L"MetaList")).empty())
        refusal = kEmptyMetaListText;
    else if (on(L"MetaScanInitialSite") && on(L"MetaScanInterLinks"))
        refusal = kBothMetaRestrictionsText;
    if (refusal == 0)
        return true;
    AppMessageBox(this, refusal, 0, MB_OK | MB_ICONHAND);
    return false;
}
