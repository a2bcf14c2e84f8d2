/*
 * Edits the link-filter rules as rows of a three-column report list (substring, rule text, action
 * text), loaded from and saved to "LinkFilterValue" as lines of a tab-separated substring, rule
 * index and action index. The list shows rules and actions by their choice texts but stores their
 * entry indices, so the loader's lambda and EntryOf translate between the two. Both depend on the
 * rule and action choices being filled first, which OnInitDialog does before LoadRules. The source
 * choice offers entry 0 for typing, followed by preloaded substrings kept in m_preloaded at entry
 * minus one. Selecting a row copies it into the editing controls, and Add and Update write through
 * SetRow.
 */
#include "config/wizard/WP_LinkFilter.h"

#include "app/AppMessageBox.h"
#include "config/EntryChecks.h"
#include "config/PageLayout.h"
#include "config/SettingsPageText.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum
{
    kUse = 1417,
    kList = 1416,
    kSourceLabel = 1418,
    kSource = 1414,
    kSubstring = 1422,
    kRuleLabel = 1419,
    kRule = 1415,
    kActionLabel = 1421,
    kAction = 1420,
    kAdd = 1032,
    kUpdate = 1033,
};

// A row's stored rule and action are entry indices of the choices filled from these tables.
constexpr unsigned kRules[] = {206, 207};
constexpr unsigned kActions[] = {210, 211};

// The entry of choice whose text is text exactly; 0 when none is.
int EntryOf(const wxChoice& choice, const wxString& text)
{
    // Text matching no entry falls back to 0, so it is saved as the first entry. For example, a
    // stored rule index of 7 with two entries loads as empty text, and SaveSettings then writes 0.
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        if (choice.GetString(i) == text)
            return static_cast<int>(i);
    return 0;
}

} // namespace

WP_LinkFilter::WP_LinkFilter() : CSettingsPropertyPage(137) {}

void WP_LinkFilter::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    sizer->Add(new wxCheckBox(this, kUse, "Use links filter (results, not queue):"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap);
    // Single selection means GetNextItem with the selected state yields the only selected row, or
    // -1.
    sizer->Add(new wxListCtrl(this, kList, wxDefaultPosition, FromDIP(wxSize(440, 150)),
                              wxLC_REPORT | wxLC_SINGLE_SEL),
               1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    auto* grid = new LabelledGrid(this);
    grid->AddField(kSourceLabel, "Substring :", new wxChoice(this, kSource));
    grid->AddField(wxID_ANY, "", new wxTextCtrl(this, kSubstring));
    grid->AddField(kRuleLabel, "Rule :", new wxChoice(this, kRule));
    grid->AddField(kActionLabel, "Action :", new wxChoice(this, kAction));
    sizer->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAdd, "Add"));
    buttons->Add(new wxButton(this, kUpdate, "Update"), 0, wxLEFT, gap);
    sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReaction(); }, kUse);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SourceReaction(); }, kSource);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { EditReaction(); }, kSubstring);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRule(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdateRule(); }, kUpdate);
    auto* list = Control<wxListCtrl>(kList);
    // Selecting and deselecting both recompute Update's state and the editing controls.
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { SelectionReaction(); });
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { SelectionReaction(); });
    // The Delete key removes the selected row from the list at once; the stored value changes only
    // when SaveSettings runs.
    list->Bind(wxEVT_LIST_KEY_DOWN, [this, list](wxListEvent& event) {
        const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (IsDeleteKey(event.GetKeyCode()) && row >= 0) {
            list->DeleteItem(row);
            SelectionReaction();
        }
    });
}

bool WP_LinkFilter::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    SetupListColumns(this, LoadStringText(205), kList, 3);
    // These must be filled before LoadRules, whose lambda maps stored indices through the choices'
    // entries.
    FillComboFromStrings(Control<wxChoice>(kRule), kRules);
    FillComboFromStrings(Control<wxChoice>(kAction), kActions);
    Control<wxChoice>(kRule)->SetSelection(0);
    Control<wxChoice>(kAction)->SetSelection(0);
    auto* source = Control<wxChoice>(kSource);
    // Entry 0 is the typing entry: SourceReaction unlocks the edit for it and never maps it into
    // m_preloaded.
    source->Append(LoadStringText(208));
    m_preloaded.clear();
    // The offered substrings are the application's, whatever store the page edits.
    for (const std::wstring& row : SplitFields(theAppSettings.GetString(L"PreloadedLinkFilter"), L'\n')) {
        // A row needs a nonblank name and substring, or it is skipped. Rows "Images\t.jpg" and
        // "bad" give one source entry, "Images", at 1, with m_preloaded[0] set to ".jpg", keeping
        // entry i matched to m_preloaded[i-1].
        const std::vector<std::wstring> columns = SplitFields(row, L'\t');
        if (columns.size() < 2 || columns[0].empty() || columns[1].empty())
            continue;
        source->Append(columns[0]);
        m_preloaded.push_back(columns[1]);
    }
    source->SetSelection(0);
    LoadRules();
    LoadCheck(kUse, L"UseLinkFilter");
    // EnableReaction depends on the loaded checkbox. SourceReaction then re-locks the edit for a
    // preloaded entry, and Update is disabled last because no row is selected yet.
    EnableReaction();
    SourceReaction();
    FindWindow(kUpdate)->Disable();
    return true;
}

void WP_LinkFilter::OnSetActive()
{
    // Each activation rebuilds the list from what m_pSettings holds at that moment.
    LoadRules();
    LoadCheck(kUse, L"UseLinkFilter");
    EnableReaction();
    SourceReaction();
    FindWindow(kUpdate)->Disable();
}

void WP_LinkFilter::LoadRules()
{
    auto* list = Control<wxListCtrl>(kList);
    const auto* rules = Control<wxChoice>(kRule);
    const auto* actions = Control<wxChoice>(kAction);
    // Maps a stored index to its choice text; a negative or too-large index shows as empty text.
    const auto entry = [](const wxChoice* choice, const std::wstring& index) {
        const int at = ReadLeadingInt(index);
        return at >= 0 && at < static_cast<int>(choice->GetCount()) ? choice->GetString(at)
                                                                     : wxString();
    };
    list->DeleteAllItems();
    // Blank lines are skipped, and a line holding only a substring gets index 0 for both its rule
    // and its action.
    for (const std::wstring& line : SplitFields(m_pSettings->GetString(L"LinkFilterValue"), L'\n')) {
        if (line.empty())
            continue;
        const std::vector<std::wstring> columns = SplitFields(line, L'\t');
        const long row = list->InsertItem(list->GetItemCount(), columns[0]);
        list->SetItem(row, 1, entry(rules, columns.size() > 1 ? columns[1] : L"0"));
        list->SetItem(row, 2, entry(actions, columns.size() > 2 ? columns[2] : L"0"));
    }
}

void WP_LinkFilter::EnableReaction()
{
    // SelectionReaction follows so that Update is disabled again when no row is selected, whatever
    // the checkbox enabled.
    EnableByCheck(kUse, {kSourceLabel, kRuleLabel, kActionLabel, kUpdate, kAdd, kList, kAction,
                         kRule, kSource, kSubstring});
    SelectionReaction();
}

void WP_LinkFilter::SelectionReaction()
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // The edit fields keep their contents here, so Add can still append what is typed.
    if (row < 0) {
        FindWindow(kUpdate)->Disable();
        return;
    }
    auto* edit = Control<wxTextCtrl>(kSubstring);
    // ChangeValue raises no wxEVT_TEXT, so copying the row does not run EditReaction; the source
    // resets to the typing entry because a row's substring is plain text.
    edit->ChangeValue(list->GetItemText(row, 0));
    edit->Enable();
    Control<wxChoice>(kSource)->SetSelection(0);
    auto* rule = Control<wxChoice>(kRule);
    auto* action = Control<wxChoice>(kAction);
    // Texts that match no entry, such as empty text, select entry 0.
    rule->SetSelection(EntryOf(*rule, list->GetItemText(row, 1)));
    action->SetSelection(EntryOf(*action, list->GetItemText(row, 2)));
    FindWindow(kUpdate)->Enable();
}

void WP_LinkFilter::SourceReaction()
{
    const int entry = Control<wxChoice>(kSource)->GetSelection();
    auto* edit = Control<wxTextCtrl>(kSubstring);
    // Entries 1 to m_preloaded.size() lock the edit to their substring, and EditReaction then
    // enables Add because that substring is nonblank; entry 0 unlocks the edit only while the
    // filter is on.
    if (entry > 0 && static_cast<std::size_t>(entry) <= m_preloaded.size()) {
        edit->Disable();
        edit->ChangeValue(m_preloaded[static_cast<std::size_t>(entry - 1)]);
        EditReaction();
        return;
    }
    edit->Enable(Control<wxCheckBox>(kUse)->GetValue());
}

void WP_LinkFilter::EditReaction()
{
    // A blank or whitespace-only substring disables Add and Update; Update is re-enabled only
    // through SelectionReaction.
    const bool typed = !platform::Trim(Control<wxTextCtrl>(kSubstring)->GetValue().ToStdWstring()).empty();
    const bool on = Control<wxCheckBox>(kUse)->GetValue();
    FindWindow(kAdd)->Enable(on && typed);
    if (!typed)
        FindWindow(kUpdate)->Disable();
}

bool WP_LinkFilter::SetRow(long row)
{
    const std::wstring substring =
        platform::Trim(Control<wxTextCtrl>(kSubstring)->GetValue().ToStdWstring());
    if (!CheckRuleEntry(this, substring))
        return false;
    auto* list = Control<wxListCtrl>(kList);
    // A row of -1 appends at the end, which keeps new rules last in the stored order.
    if (row < 0)
        row = list->InsertItem(list->GetItemCount(), substring);
    else
        list->SetItem(row, 0, substring);
    // The choice texts are stored in the list and turned back into indices by SaveSettings.
    list->SetItem(row, 1, Control<wxChoice>(kRule)->GetStringSelection());
    list->SetItem(row, 2, Control<wxChoice>(kAction)->GetStringSelection());
    return true;
}

bool WP_LinkFilter::AddRule()
{
    return SetRow(-1);
}

bool WP_LinkFilter::UpdateRule()
{
    const long row =
        Control<wxListCtrl>(kList)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // With a row selected and a blank edit, Update changes nothing and reports success.
    if (row >= 0 && platform::Trim(Control<wxTextCtrl>(kSubstring)->GetValue().ToStdWstring()).empty())
        return true;
    return SetRow(row);
}

void WP_LinkFilter::SaveSettings()
{
    auto* list = Control<wxListCtrl>(kList);
    const auto& rule = *Control<wxChoice>(kRule);
    const auto& action = *Control<wxChoice>(kAction);
    std::wstring rows;
    // A row ".jpg" with the second rule entry and the first action entry becomes ".jpg\t1\t0";
    // rows are joined by '\n' with no trailing newline.
    for (long row = 0; row < list->GetItemCount(); ++row) {
        if (row > 0)
            rows += L'\n';
        rows += list->GetItemText(row, 0).ToStdWstring() + L'\t' +
                std::to_wstring(EntryOf(rule, list->GetItemText(row, 1))) + L'\t' +
                std::to_wstring(EntryOf(action, list->GetItemText(row, 2)));
    }
    m_pSettings->SetString(L"LinkFilterValue", rows);
    SaveCheck(kUse, L"UseLinkFilter");
}

bool WP_LinkFilter::ValidateSettings()
{
    // Reads the switch from m_pSettings but counts the rows in the list.
    if (!m_pSettings->GetBool(L"UseLinkFilter") || Control<wxListCtrl>(kList)->GetItemCount() > 0)
        return true;
    // On with no rule, the filter would keep every link and the user would not know.
    AppMessageBox(this, kNoRuleText, 0, MB_OK | MB_ICONHAND);
    return false;
}
