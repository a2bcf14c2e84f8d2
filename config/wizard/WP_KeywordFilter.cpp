/*
 * Builds the keyword-filter page, which has a use switch, an ordered list of rules and fields to
 * edit them. It also has choices for what happens to results and to links, plus AND/OR logic. Each
 * row holds a keyword, and its signed location code is kept as the row's item data. Codes 1 to 6
 * and their negatives name the same location, and the sign picks one of two string-table
 * phrasings. OnSetActive reloads everything from the page store, and the switch is stored as soon
 * as it is clicked. SaveSettings writes the rows as "keyword\tcode" lines, and ValidateSettings
 * refuses an enabled filter with no rules.
 */
#include "config/wizard/WP_KeywordFilter.h"

#include "app/AppMessageBox.h"
#include "config/EntryChecks.h"
#include "config/PageLayout.h"
#include "config/SettingsPageText.h"
#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

enum
{
    kUse = 144,
    kList = 1262,
    kKeywordLabel = 1339,
    kKeyword = 1210,
    kLocationLabel = 1342,
    kLocation = 1162,
    kUp = 1027,
    kDown = 1026,
    kUpdate = 1033,
    kAdd = 1032,
    kDelete = 1034,
    kResultsLabel = 1340,
    kResults = 1160,
    kLinksLabel = 1341,
    kLinks = 1161,
    kLogicLabel = 1343,
    kAnd = 1287,
    kOr = 1288,
};

// The names of locations 1 to 6: URL, TITLE, META, HEAD, BODY, Document.
constexpr unsigned kLocationNames[] = {428, 427, 423, 422, 419, 420};
constexpr unsigned kActions[] = {429, 430, 431};

// The absolute value lets a negative code name the same location. Codes outside ±1..6, including
// 0, give empty text.
std::wstring LocationName(int code)
{
    const int location = std::abs(code);
    return location >= 1 && location <= 6 ? LoadStringText(kLocationNames[location - 1]) : L"";
}

} // namespace

WP_KeywordFilter::WP_KeywordFilter()
{
    SetCaption(L"Keywords filter");
}

std::wstring WP_KeywordFilter::LocationText(int code)
{
    // Negative codes use format 426, and all others, including 0, use 425. The location name fills
    // the format.
    return FormatStringText(LoadStringText(code < 0 ? 426 : 425), {LocationName(code)});
}

void WP_KeywordFilter::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    sizer->Add(new wxCheckBox(this, kUse, "Use keywords filter"), 0, wxLEFT | wxRIGHT | wxTOP, gap);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(new wxListCtrl(this, kList, wxDefaultPosition, FromDIP(wxSize(400, 140)),
                                wxLC_REPORT | wxLC_SINGLE_SEL),
                 1, wxEXPAND);
    auto* moves = new wxBoxSizer(wxVERTICAL);
    moves->Add(new wxButton(this, kUp, "Up"));
    moves->Add(new wxButton(this, kDown, "Down"), 0, wxTOP, gap);
    listRow->Add(moves, 0, wxLEFT, gap);
    sizer->Add(listRow, 1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);

    auto* grid = new LabelledGrid(this);
    grid->AddField(kKeywordLabel, "Search", new wxTextCtrl(this, kKeyword));
    grid->AddField(kLocationLabel, "Location/Rule", new wxChoice(this, kLocation));
    sizer->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kUpdate, "Update"));
    buttons->Add(new wxButton(this, kAdd, "Add"), 0, wxLEFT, gap);
    buttons->Add(new wxButton(this, kDelete, "Delete"), 0, wxLEFT, gap);
    sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);

    auto* actions = new LabelledGrid(this);
    actions->AddField(kResultsLabel, "Scan results", new wxChoice(this, kResults));
    actions->AddField(kLinksLabel, "Links", new wxChoice(this, kLinks));
    actions->AddField(kLogicLabel, "Logic used",
                      new wxRadioButton(this, kAnd, "AND (all rules must to be TRUE)",
                                        wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    actions->AddSpacer(0);
    actions->Add(new wxRadioButton(this, kOr, "OR (one of rules must to be TRUE)"));
    sizer->Add(actions, 0, wxALL | wxEXPAND, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReaction(); }, kUse);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRow(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdateRow(); }, kUpdate);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteRow(); }, kDelete);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveRow(-1); }, kUp);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveRow(1); }, kDown);
    auto* list = Control<wxListCtrl>(kList);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { SelectionReaction(); });
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { SelectionReaction(); });
    // The Delete key in the list removes the selected row.
    list->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
        if (IsDeleteKey(event.GetKeyCode()))
            DeleteRow();
    });
}

bool WP_KeywordFilter::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    SetupListColumns(this, LoadStringText(432), kList, 2);
    FillComboFromStrings(Control<wxChoice>(kResults), kActions);
    FillComboFromStrings(Control<wxChoice>(kLinks), kActions);
    auto* location = Control<wxChoice>(kLocation);
    // Twelve entries are added: codes 1 to 6, then -1 to -6, each with its signed code as client
    // data. Index 1, selected below, is the entry with code 2.
    for (int sign : {1, -1})
        for (int code = 1; code <= 6; ++code)
            location->Append(FormatStringText(LoadStringText(sign > 0 ? 421 : 424),
                                              {LocationName(code)}),
                             reinterpret_cast<void*>(static_cast<wxIntPtr>(sign * code)));
    location->SetSelection(1);
    return true; // the keys are loaded each time the page is shown
}

void WP_KeywordFilter::OnSetActive()
{
    LoadCheck(kUse, L"UseKeywordsFilter");
    LoadCheck(kAnd, L"KeywordsLogicAnd");
    LoadCheck(kOr, L"KeywordsLogicOr");
    LoadComboIndex(kResults, L"KeywordsActionResults");
    LoadComboIndex(kLinks, L"KeywordsActionLinks");
    LoadRows();
    SelectionReaction();
    EnableReaction();
}

void WP_KeywordFilter::LoadRows()
{
    Control<wxListCtrl>(kList)->DeleteAllItems();
    // Each non-empty line holds a keyword, then a tab, then a code read with ReadLeadingInt. A
    // line without a tab gets code 0.
    for (const std::wstring& line : SplitFields(m_pSettings->GetString(L"KeywordsList"), L'\n')) {
        if (line.empty())
            continue;
        const std::vector<std::wstring> columns = SplitFields(line, L'\t');
        PutRow(-1, columns[0], columns.size() > 1 ? ReadLeadingInt(columns[1]) : 0);
    }
}

// A negative row appends a new row, and any other value overwrites that row. The code is kept both
// as the second column's text and as item data, which is what saving and selection read.
void WP_KeywordFilter::PutRow(long row, const wxString& keyword, int code)
{
    auto* list = Control<wxListCtrl>(kList);
    if (row < 0)
        row = list->InsertItem(list->GetItemCount(), keyword);
    else
        list->SetItem(row, 0, keyword);
    list->SetItem(row, 1, LocationText(code));
    list->SetItemPtrData(row, static_cast<wxUIntPtr>(static_cast<wxIntPtr>(code)));
}

long WP_KeywordFilter::SelectedRow() const
{
    return Control<wxListCtrl>(kList)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void WP_KeywordFilter::EnableReaction()
{
    // Stored at once, as the check box is the filter's switch.
    SaveCheck(kUse, L"UseKeywordsFilter");
    // EnableByCheck enables or disables every listed control to match the switch.
    EnableByCheck(kUse, {kList, kUp, kDown, kLocation, kLocationLabel, kKeywordLabel, kKeyword,
                         kAdd, kResultsLabel, kLinksLabel, kResults, kLinks, kLogicLabel, kAnd,
                         kOr, kUpdate, kDelete});
    // EnableByCheck has just enabled Update, Up and Down. When the filter is on, SelectionReaction
    // disables them again where the selection does not allow them.
    if (m_pSettings->GetBool(L"UseKeywordsFilter"))
        SelectionReaction();
}

void WP_KeywordFilter::SelectionReaction()
{
    const long row = SelectedRow();
    auto* list = Control<wxListCtrl>(kList);
    // With no selection, Update, Up and Down are disabled and the keyword field is cleared; Add
    // and Delete keep their state. ChangeValue sends no text event.
    if (row < 0) {
        for (int id : {kUpdate, kUp, kDown})
            FindWindow(id)->Disable();
        Control<wxTextCtrl>(kKeyword)->ChangeValue("");
        return;
    }
    Control<wxTextCtrl>(kKeyword)->ChangeValue(list->GetItemText(row, 0));
    FindWindow(kUpdate)->Enable();
    const auto code = static_cast<wxIntPtr>(list->GetItemData(row));
    auto* location = Control<wxChoice>(kLocation);
    // The location entry whose client data equals the row's code is selected. A code with no
    // entry, such as 0, leaves the choice as it was.
    for (unsigned i = 0; i < location->GetCount(); ++i)
        if (reinterpret_cast<wxIntPtr>(location->GetClientData(i)) == code)
            location->SetSelection(static_cast<int>(i));
    // Up is off at the first row and Down at the last.
    FindWindow(kUp)->Enable(row > 0);
    FindWindow(kDown)->Enable(row + 1 < list->GetItemCount());
}

bool WP_KeywordFilter::SetRow(long row)
{
    // The keyword is trimmed. An empty one brings message 418, and CheckRuleEntry may also refuse
    // the keyword. In both cases the row is left unchanged.
    const std::wstring keyword =
        platform::Trim(Control<wxTextCtrl>(kKeyword)->GetValue().ToStdWstring());
    if (keyword.empty()) {
        AppMessageBox(this, 418, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (!CheckRuleEntry(this, keyword))
        return false;
    auto* location = Control<wxChoice>(kLocation);
    // With no location selected, the first entry (code 1) is used.
    const int entry = std::max(location->GetSelection(), 0);
    PutRow(row, keyword, static_cast<int>(reinterpret_cast<wxIntPtr>(location->GetClientData(entry))));
    return true;
}

bool WP_KeywordFilter::AddRow()
{
    const bool added = SetRow(-1);
    SelectionReaction();
    return added;
}

bool WP_KeywordFilter::UpdateRow()
{
    const long row = SelectedRow();
    // With no selection, this does nothing and still reports success.
    const bool updated = row < 0 || SetRow(row);
    SelectionReaction();
    return updated;
}

void WP_KeywordFilter::DeleteRow()
{
    if (const long row = SelectedRow(); row >= 0)
        Control<wxListCtrl>(kList)->DeleteItem(row);
    SelectionReaction();
}

// Moving swaps the text and codes of two rows instead of moving list items, then moves the
// selection. With row 2 selected, step -1 swaps rows 1 and 2 and selects row 1. Out-of-range moves
// are ignored.
void WP_KeywordFilter::MoveRow(int step)
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = SelectedRow();
    const long other = row + step;
    if (row < 0 || other < 0 || other >= list->GetItemCount())
        return;
    const wxString keyword = list->GetItemText(row, 0);
    const auto code = static_cast<int>(static_cast<wxIntPtr>(list->GetItemData(row)));
    PutRow(row, list->GetItemText(other, 0),
           static_cast<int>(static_cast<wxIntPtr>(list->GetItemData(other))));
    PutRow(other, keyword, code);
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->SetItemState(other, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    SelectionReaction();
}

void WP_KeywordFilter::SaveSettings()
{
    for (const auto& [id, key] : {std::pair{kAnd, L"KeywordsLogicAnd"}, std::pair{kOr, L"KeywordsLogicOr"},
                                  std::pair{kUse, L"UseKeywordsFilter"}})
        SaveCheck(id, key);
    SaveComboIndex(kResults, L"KeywordsActionResults");
    SaveComboIndex(kLinks, L"KeywordsActionLinks");
    auto* list = Control<wxListCtrl>(kList);
    std::wstring rows;
    // Lines are joined by newlines with no trailing one, the form LoadRows splits.
    for (long row = 0; row < list->GetItemCount(); ++row) {
        if (row > 0)
            rows += L'\n';
        rows += list->GetItemText(row, 0).ToStdWstring() + L'\t' +
                std::to_wstring(static_cast<int>(static_cast<wxIntPtr>(list->GetItemData(row))));
    }
    m_pSettings->SetString(L"KeywordsList", rows);
}

bool WP_KeywordFilter::ValidateSettings()
{
    // This reads the stored switch, which EnableReaction keeps current. An enabled filter with an
    // empty list keeps the user on the page.
    if (!m_pSettings->GetBool(L"UseKeywordsFilter") || Control<wxListCtrl>(kList)->GetItemCount() > 0)
        return true;
    AppMessageBox(this, kNoRuleText, 0, MB_OK | MB_ICONHAND);
    return false;
}
