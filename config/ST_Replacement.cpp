/*
 * Keeps the content-replacement rules as rows of a five-column list: URL, search text,
 * replacement, then the regexp and case flags, each "Y" or a space. The edits below the list
 * mirror the selected row through ShowSelectedRow. AddOrUpdate checks the edits before it writes a
 * new or existing row. The whole list is loaded and saved under "ReplacementList".
 * ValidateSettings splits that stored text on line breaks and stops at the first rule whose
 * expression fails to compile. The enable check greys out every other control; Update also needs a
 * selected row.
 */
#include "config/ST_Replacement.h"

#include "app/AppMessageBox.h"
#include "config/ListRowEditing.h"
#include "filters/CReplaceContentFilter.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/CStringTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kColumns = 173;
constexpr std::uint32_t kEmptyUrl = 558;
constexpr std::uint32_t kEmptySearch = 483;
constexpr wchar_t kBreaksRows[] =
    L"ERROR:\nThe URL, the string and the replacement cannot hold tabs or line breaks.";

// Every control that follows the enable check; the check itself is not in the list.
constexpr int kControlledByCheck[] = {
    ST_Replacement::kList,        ST_Replacement::kUrlLabel,         ST_Replacement::kUrl,
    ST_Replacement::kSearchLabel, ST_Replacement::kRegExp,           ST_Replacement::kSearch,
    ST_Replacement::kReplacementLabel, ST_Replacement::kReplacement, ST_Replacement::kCase,
    ST_Replacement::kAdd,         ST_Replacement::kUpdate};

// A stored row is tab-joined columns and rows are separated by line breaks, so any of these
// characters would split a rule.
bool HoldsRowBreak(const wxString& text)
{
    return text.find_first_of("\t\r\n") != wxString::npos;
}

// A faulty expression of a rule: the message shown, or empty when sound.
std::wstring ExpressionFault(const std::wstring& row)
{
    // A rule that is not a regexp always passes. A regexp passes when replacing on an empty
    // subject succeeds, which serves as a compile test.
    const RF_ITEM rule = CReplaceContentFilter::ParseRule(row);
    std::wstring unused;
    if (!rule.regExp || CRegExpHelper::Replace(rule.search, L"", L"", unused))
        return {};
    return L"ERROR:\nThe regular expression cannot be used:\n" + rule.search;
}

} // namespace

ST_Replacement::ST_Replacement()
{
    SetCaption(L"Scan settings::Dynamic Replacement");
}

void ST_Replacement::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxCheckBox(this, kUseReplacement, "Enable content replacement engine"), 0,
               wxALL, gap);
    sizer->Add(new wxListCtrl(this, kList, wxDefaultPosition, wxSize(-1, FromDIP(160)),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER),
               1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    const auto row = [&](int labelId, const wxString& label, int editId) {
        grid->Add(new wxStaticText(this, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, editId), 1, wxEXPAND);
    };
    row(kUrlLabel, "URL (directory)", kUrl);
    row(kSearchLabel, "String to replace", kSearch);
    row(kReplacementLabel, "Replace to", kReplacement);
    sizer->Add(grid, 0, wxEXPAND | wxALL, gap);
    auto* foot = new wxBoxSizer(wxHORIZONTAL);
    foot->Add(new wxCheckBox(this, kRegExp, "RegExp"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    foot->Add(new wxCheckBox(this, kCase, "Case sensitive"), 1, wxALIGN_CENTER_VERTICAL);
    foot->Add(new wxButton(this, kAdd, "Add"), 0, wxRIGHT, gap);
    foot->Add(new wxButton(this, kUpdate, "Update"));
    sizer->Add(foot, 0, wxEXPAND | wxALL, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseReplacementClicked(); }, kUseReplacement);
    BindRowEditing(*this, kList, kAdd, kUpdate, [this](long row) { return AddOrUpdate(row); },
                   [this] { ShowSelectedRow(); });
    BindDeleteKey(*this, kList, [this] { DeleteSelectedRow(); });
}

bool ST_Replacement::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheck(kUseReplacement, L"UseReplacement");
    // Five column titles, taken from the string table.
    SetupListColumns(this, LoadStringText(kColumns), kList, 5);
    LoadListCtrl(kList, L"ReplacementList");
    // Applied after the list is loaded, so that enabling Update can see the current selection.
    OnUseReplacementClicked();
    ShowSelectedRow();
    return true;
}

void ST_Replacement::OnUseReplacementClicked()
{
    EnableByCheck(kUseReplacement, kControlledByCheck);
    // Re-applies the Update rule after EnableByCheck, which may have turned Update on without a
    // selection.
    FindWindow(kUpdate)->Enable(Control<wxCheckBox>(kUseReplacement)->GetValue() &&
                                SelectedRow() >= 0);
}

long ST_Replacement::SelectedRow() const
{
    return SelectedListRow(*Control<wxListCtrl>(kList));
}

void ST_Replacement::ShowSelectedRow()
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = SelectedRow();
    const auto text = [&](int column) {
        // With no selection every column reads as empty, so the edits clear and both checks go
        // off.
        return row < 0 ? wxString() : list->GetItemText(row, column);
    };
    Control<wxTextCtrl>(kUrl)->ChangeValue(text(0));
    Control<wxTextCtrl>(kSearch)->ChangeValue(text(1));
    Control<wxTextCtrl>(kReplacement)->ChangeValue(text(2));
    // Only "Y" sets a flag; a space or anything else clears it.
    Control<wxCheckBox>(kRegExp)->SetValue(text(3) == "Y");
    Control<wxCheckBox>(kCase)->SetValue(text(4) == "Y");
    FindWindow(kUpdate)->Enable(Control<wxCheckBox>(kUseReplacement)->GetValue() && row >= 0);
}

bool ST_Replacement::AddOrUpdate(long row)
{
    // Only the URL is trimmed. The search text and replacement keep their spaces as typed.
    const wxString url = Control<wxTextCtrl>(kUrl)->GetValue().Strip(wxString::both);
    const wxString search = Control<wxTextCtrl>(kSearch)->GetValue();
    const wxString replacement = Control<wxTextCtrl>(kReplacement)->GetValue();
    // Checks run in order: empty URL, empty search, tab or line break, then the expression. The
    // first failure shows its message and stops.
    if (url.empty()) {
        AppMessageBox(this, kEmptyUrl, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (search.empty()) {
        AppMessageBox(this, kEmptySearch, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (HoldsRowBreak(url) || HoldsRowBreak(search) || HoldsRowBreak(replacement)) {
        AppMessageBoxText(this, kBreaksRows, MB_OK | MB_ICONHAND);
        return false;
    }
    const wxString regExp = Control<wxCheckBox>(kRegExp)->GetValue() ? "Y" : " ";
    const wxString caseFlag = Control<wxCheckBox>(kCase)->GetValue() ? "Y" : " ";
    // Builds the same tab-joined row the reader parses, so the check sees exactly what would be
    // stored.
    const std::wstring fault = ExpressionFault(
        (url + "\t" + search + "\t" + replacement + "\t" + regExp + "\t" + caseFlag).ToStdWstring());
    if (!fault.empty()) {
        AppMessageBoxText(this, fault, MB_OK | MB_ICONHAND);
        return false;
    }
    auto* list = Control<wxListCtrl>(kList);
    // A new row is appended at the end; InsertItem returns the index it took.
    if (row < 0)
        row = list->InsertItem(list->GetItemCount(), url);
    else
        list->SetItem(row, 0, url);
    list->SetItem(row, 1, search);
    list->SetItem(row, 2, replacement);
    list->SetItem(row, 3, regExp);
    list->SetItem(row, 4, caseFlag);
    // Refreshes the edits from whatever row is selected afterwards.
    ShowSelectedRow();
    return true;
}

void ST_Replacement::DeleteSelectedRow()
{
    const long row = SelectedRow();
    if (row < 0)
        return;
    Control<wxListCtrl>(kList)->DeleteItem(row);
    // Re-syncs the edits and Update with the selection left after the delete.
    ShowSelectedRow();
}

void ST_Replacement::SaveSettings()
{
    SaveCheck(kUseReplacement, L"UseReplacement");
    SaveListCtrl(kList, L"ReplacementList");
}

// A stored rule whose expression does not compile would be dropped by the
// reader without a word: the page names it instead.
bool ST_Replacement::ValidateSettings()
{
    // Walks the rows by line break. For "a\nb" (size 3): start 0 gives "a", start 2 gives "b",
    // then start 4 ends the loop. An empty or newline-terminated text also checks one empty row.
    const std::wstring rows = m_pSettings->GetString(L"ReplacementList");
    std::size_t start = 0;
    while (start <= rows.size()) {
        const std::size_t end = std::min(rows.find(L'\n', start), rows.size());
        const std::wstring fault = ExpressionFault(rows.substr(start, end - start));
        if (!fault.empty()) {
            AppMessageBoxText(this, fault, MB_OK | MB_ICONHAND);
            return false;
        }
        start = end + 1;
    }
    return true;
}
