/*
 * Lists the pre-processing rules. m_rules owns every rule parsed from "SpamTrapSettings" in stored
 * order. Each visible row keeps a pointer to its rule as item data, and RuleOfRow reads it back.
 * Deleted rules stay in m_rules flagged, so they are not shown and not written. Add and Edit run
 * CPreProcessRuleEdit through RunEditor. SaveSettings first copies the row checks into the rules,
 * then joins each kept rule's ToLine with line breaks.
 */
#include "config/ST_SpamTrap.h"

#include "app/AppMessageBox.h"
#include "config/ListRowEditing.h"
#include "filters/KeywordFormula.h"
#include "filters/ListText.h"
#include "foundation/CStringTable.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr std::uint32_t kColumns = 218;
constexpr std::uint32_t kServerRuleKept = 232;
constexpr std::uint32_t kEditorCaption = 236;
constexpr wchar_t kBadFormula[] = L"Error: The search string of this rule is no keyword formula:\n";

} // namespace

ST_SpamTrap::ST_SpamTrap()
{
    SetCaption(L"Scan settings::Pre-processing filter");
}

void ST_SpamTrap::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Pre-processing rules:"), 0,
               wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(new wxListCtrl(this, kList, wxDefaultPosition, wxSize(-1, FromDIP(220)),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER),
               1, wxEXPAND | wxALL, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kEdit, "Edit"), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kAddNew, "Add new"));
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRule(); }, kAddNew);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditRule(); }, kEdit);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditRule(); }, kList);
    // Edit is enabled only while a row is selected.
    const auto selection = [this](wxListEvent&) { FindWindow(kEdit)->Enable(SelectedRow() >= 0); };
    Bind(wxEVT_LIST_ITEM_SELECTED, selection, kList);
    Bind(wxEVT_LIST_ITEM_DESELECTED, selection, kList);
    BindDeleteKey(*this, kList, [this] { DeleteSelectedRule(); });
}

bool ST_SpamTrap::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    SetupListColumns(this, LoadStringText(kColumns), kList, 2);
    // A row's check box shows and sets the rule's enabled flag.
    Control<wxListCtrl>(kList)->EnableCheckBoxes();
    LoadRules();
    // No row is selected after loading.
    FindWindow(kEdit)->Disable();
    return true;
}

void ST_SpamTrap::LoadRules()
{
    // Clears both the rules and the rows, so a reload never duplicates rows or leaves them
    // pointing at freed rules.
    m_rules.clear();
    Control<wxListCtrl>(kList)->DeleteAllItems();
    const std::wstring text = m_pSettings->GetString(L"SpamTrapSettings");
    for (const std::wstring_view line : SplitListLines(text))
        m_rules.push_back(std::make_unique<ST_ITEM_SETTINGS>(ST_ITEM_SETTINGS::FromLine(line)));
    for (const auto& rule : m_rules)
        if (!rule->deleted)
            AppendRow(*rule);
}

void ST_SpamTrap::AppendRow(ST_ITEM_SETTINGS& rule)
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = list->InsertItem(list->GetItemCount(), rule.name);
    // The row-to-rule link that RuleOfRow depends on.
    list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(&rule));
    list->CheckItem(row, rule.enabled);
    ShowRow(row);
}

void ST_SpamTrap::ShowRow(long row)
{
    auto* list = Control<wxListCtrl>(kList);
    const ST_ITEM_SETTINGS* rule = RuleOfRow(row);
    list->SetItemText(row, rule->name);
    list->SetItem(row, 1, PreProcessActionText(rule->action));
}

long ST_SpamTrap::SelectedRow() const
{
    return SelectedListRow(*Control<wxListCtrl>(kList));
}

ST_ITEM_SETTINGS* ST_SpamTrap::RuleOfRow(long row) const
{
    return row < 0 ? nullptr
                   : reinterpret_cast<ST_ITEM_SETTINGS*>(Control<wxListCtrl>(kList)->GetItemData(row));
}

int ST_SpamTrap::RunEditor(CPreProcessRuleEdit& editor)
{
    // A set runner answers instead of the modal dialog; both return the button id.
    return m_runEditor ? m_runEditor(editor) : editor.ShowModal();
}

void ST_SpamTrap::AddRule()
{
    CPreProcessRuleEdit editor(this);
    editor.m_name.clear();
    editor.m_searchText.clear();
    editor.m_area = 6;
    editor.m_action = 0;
    editor.m_fromServer = false;
    if (RunEditor(editor) != wxID_OK)
        return;
    auto rule = std::make_unique<ST_ITEM_SETTINGS>();
    // A rule's userRule flag is always the inverse of the editor's m_fromServer.
    rule->userRule = !editor.m_fromServer;
    rule->name = editor.m_name;
    rule->searchText = editor.m_searchText;
    rule->action = editor.m_action;
    rule->area = editor.m_area;
    m_rules.push_back(std::move(rule));
    // Appended to the rules and to the list, so order and row pointers agree.
    AppendRow(*m_rules.back());
}

void ST_SpamTrap::EditRule()
{
    const long row = SelectedRow();
    ST_ITEM_SETTINGS* rule = RuleOfRow(row);
    if (!rule)
        return;
    CPreProcessRuleEdit editor(this);
    editor.m_searchText = rule->searchText;
    editor.m_name = rule->name;
    editor.m_area = rule->area;
    editor.m_action = rule->action;
    editor.m_fromServer = !rule->userRule;
    if (RunEditor(editor) != wxID_OK)
        return;
    rule->searchText = editor.m_searchText;
    rule->name = editor.m_name;
    rule->action = editor.m_action;
    rule->area = editor.m_area;
    rule->userRule = !editor.m_fromServer;
    ShowRow(row);
}

void ST_SpamTrap::DeleteSelectedRule()
{
    const long row = SelectedRow();
    ST_ITEM_SETTINGS* rule = RuleOfRow(row);
    if (!rule)
        return;
    // Rules from the server cannot be deleted; a message explains why.
    if (!rule->userRule) {
        AppMessageBox(this, kServerRuleKept, kEditorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The rule is flagged rather than erased, so the other rows' pointers stay valid and save
    // skips this rule.
    rule->deleted = true;
    Control<wxListCtrl>(kList)->DeleteItem(row);
    FindWindow(kEdit)->Enable(SelectedRow() >= 0);
}

void ST_SpamTrap::SaveSettings()
{
    auto* list = Control<wxListCtrl>(kList);
    // The check states are read only here. Every row came from AppendRow, so RuleOfRow is never
    // null.
    for (long row = 0; row < list->GetItemCount(); ++row)
        RuleOfRow(row)->enabled = list->IsItemChecked(row);
    std::wstring text;
    for (const auto& rule : m_rules) {
        if (rule->deleted)
            continue;
        if (!text.empty())
            text += L'\n';
        text += rule->ToLine();
    }
    m_pSettings->SetString(L"SpamTrapSettings", text);
}

// The reader skips a rule whose search text is no formula without a word:
// the page names it instead.
bool ST_SpamTrap::ValidateSettings()
{
    for (const auto& rule : m_rules) {
        KEYWORDS_FORMULA formula;
        // Deleted rules and server rules are skipped; the rest compile with the rule's own area.
        // The first failure is named with its name and text.
        if (rule->deleted || !rule->userRule ||
            CompileKeywordFormula(rule->searchText, formula, rule->area, false))
            continue;
        AppMessageBoxText(this, kBadFormula + rule->name + L"\t" + rule->searchText,
                          MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}
