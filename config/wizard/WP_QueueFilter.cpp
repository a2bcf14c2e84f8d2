/*
 * Keeps m_rules as the page's working copy of the queue rules, one per CRecordList row. The list's
 * handlers accept, add, remove, rename, swap and select rules, and the handlers edit m_rules to
 * match. Selecting a rule sets m_current and renders it as HTML in m_sentence. Clicks on the
 * sentence's links go through OnRuleLink to dialogs or ApplyRuleLink, and each change re-renders.
 * Rules are parsed from "QueueLinksFilter" the first time the page is shown and formatted back in
 * list order by SaveSettings. m_loaded keeps a page that was never shown from writing anything.
 */
#include "config/wizard/WP_QueueFilter.h"

#include "app/AppMessageBox.h"
#include "config/CRecordList.h"
#include "config/EntryChecks.h"
#include "config/wizard/CRuleDomainSelect.h"
#include "config/wizard/CRuleItemDialog.h"
#include "config/wizard/CRuleItemEdit.h"
#include "config/wizard/QueueRuleSentence.h"
#include "filters/QueueLinkRuleText.h"
#include "foundation/CStringTable.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// String-table ids of the join and condition choices; selecting the second entry of either passes
// true for the matching flag of AddRuleKeyword.
constexpr unsigned kJoins[] = {594, 595};
constexpr unsigned kConditions[] = {200, 602};

} // namespace

WP_QueueFilter::WP_QueueFilter()
{
    SetCaption(L"Queue filter");
}

void WP_QueueFilter::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    sizer->Add(new wxCheckBox(this, kUse,
                              "Use queue filter (search substring in URL, before add to queue)"),
               0, wxLEFT | wxRIGHT | wxTOP, gap);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    CRecordList::Handlers handlers;
    // Refuses a name, with a message, before the list uses it.
    handlers.accept = [this](const std::wstring& name) { return AcceptName(name); };
    handlers.add = [this](const std::wstring& name) { return NewRule(name); };
    // Clears m_current so that no index into the shortened vector survives the removal.
    handlers.remove = [this](std::size_t index) {
        m_rules.erase(m_rules.begin() + static_cast<std::ptrdiff_t>(index));
        m_current = -1;
        return true;
    };
    handlers.rename = [this](std::size_t index, const std::wstring& name) { m_rules[index].name = name; };
    // Keeps m_rules in the list's order, which is the order in which rules are saved.
    handlers.swap = [this](std::size_t first, std::size_t second) {
        std::swap(m_rules[first], m_rules[second]);
    };
    handlers.select = [this](int index) { SelectRule(index); };
    m_list = new CRecordList(this, kList, LoadStringText(267), std::move(handlers));
    m_list->SetMinSize(FromDIP(wxSize(240, 160))); // room for the caption and the toolbar
    columns->Add(m_list, 2, wxEXPAND);

    auto* rule = new wxBoxSizer(wxVERTICAL);
    m_sentence = new wxHtmlWindow(this, kSentence, wxDefaultPosition, FromDIP(wxSize(360, 180)),
                                  wxHW_SCROLLBAR_AUTO | wxBORDER_SIMPLE);
    m_sentence->SetBorders(FromDIP(8));
    m_sentence->SetBackgroundColour(*wxWHITE);
    // The href of the clicked link selects what OnRuleLink edits.
    m_sentence->Bind(wxEVT_HTML_LINK_CLICKED, [this](wxHtmlLinkEvent& event) {
        OnRuleLink(event.GetLinkInfo().GetHref().ToStdWstring());
    });
    rule->Add(m_sentence, 1, wxEXPAND);
    auto* add = new wxBoxSizer(wxHORIZONTAL);
    add->Add(new wxChoice(this, kJoin), 0, wxALIGN_CENTER_VERTICAL);
    add->Add(new wxChoice(this, kCondition), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
    add->Add(new wxTextCtrl(this, kKeyword), 1, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
    add->Add(new wxButton(this, kAdd, "Add"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
    rule->Add(add, 0, wxTOP | wxEXPAND, gap);
    columns->Add(rule, 3, wxLEFT | wxEXPAND, gap);
    sizer->Add(columns, 1, wxALL | wxEXPAND, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReaction(); }, kUse);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateAddControls(); }, kKeyword);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddKeyword(); }, kAdd);
}

bool WP_QueueFilter::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    FillComboFromStrings(Control<wxChoice>(kJoin), kJoins);
    FillComboFromStrings(Control<wxChoice>(kCondition), kConditions);
    Control<wxChoice>(kJoin)->SetSelection(0);
    Control<wxChoice>(kCondition)->SetSelection(0);
    return true; // loaded when shown: page 0 of the wizard sets the switch
}

void WP_QueueFilter::OnSetActive()
{
    // The checkbox is reloaded on every activation but the rules only the first time, so edits
    // survive leaving and returning to the page.
    LoadCheck(kUse, L"UseQueueLinksFilter");
    if (!m_loaded)
        LoadRules();
    EnableReaction();
}

void WP_QueueFilter::LoadRules()
{
    m_loaded = true;
    // Actions are passed through ShownRuleAction before they are shown; SaveSettings formats them
    // as they then stand in m_rules.
    m_rules = ParseQueueLinkRules(m_pSettings->GetString(L"QueueLinksFilter"));
    std::vector<std::wstring> names;
    for (QLF_RULE& rule : m_rules) {
        rule.action = ShownRuleAction(rule.action);
        rule.elseAction = ShownRuleAction(rule.elseAction);
        names.push_back(rule.name);
    }
    m_list->SetLabels(names);
    // Selecting the first rule shows its sentence at once.
    if (!m_rules.empty())
        m_list->Select(0);
}

void WP_QueueFilter::SaveSettings()
{
    if (!m_loaded)
        return; // never shown: nothing of it to save
    SaveCheck(kUse, L"UseQueueLinksFilter");
    std::wstring text;
    // The rule texts are joined in m_rules order, exactly as FormatQueueLinkRule returns them.
    for (const QLF_RULE& rule : m_rules)
        text += FormatQueueLinkRule(rule);
    m_pSettings->SetString(L"QueueLinksFilter", text);
}

bool WP_QueueFilter::AcceptName(const std::wstring& name)
{
    // A blank name gets its own message before the general field check runs.
    if (platform::Trim(name).empty()) {
        AppMessageBox(this, kBlankRuleNameText, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (!CheckQueueRuleField(this, name))
        return false;
    return true;
}

bool WP_QueueFilter::NewRule(const std::wstring& name)
{
    // Closing either dialog drops the new rule.
    CRuleDomainSelect target(this, false, L"", true);
    // Returning false leaves m_rules unchanged; the name was accepted beforehand.
    if (target.ShowModal() != wxID_OK)
        return false;
    CRuleItemDialog first(this);
    if (first.ShowModal() != wxID_OK)
        return false;
    // The domain and subdomain choice come from the first dialog; the expression is that dialog's
    // one keyword, with its negation, added to an empty expression.
    QLF_RULE rule{name, target.m_domain, target.m_subdomains,
                  AddRuleKeyword(L"", first.m_keyword, false, first.m_negated), first.m_action, 5};
    m_rules.push_back(std::move(rule));
    return true;
}

void WP_QueueFilter::SelectRule(int index)
{
    // Any index outside m_rules, including -1 for no selection, clears m_current and the sentence.
    m_current = index >= 0 && static_cast<std::size_t>(index) < m_rules.size() ? index : -1;
    RenderRule();
    UpdateAddControls();
}

void WP_QueueFilter::RenderRule()
{
    if (m_current < 0) {
        m_html.clear();
    } else {
        QLF_RULE& rule = m_rules[static_cast<std::size_t>(m_current)];
        // The normalized expression is stored back, so the expression shown is also the one saved.
        rule.expression = NormalRuleExpression(rule.expression);
        m_html = RenderQueueRule(rule);
    }
    m_sentence->SetPage(m_html);
}

void WP_QueueFilter::OnRuleLink(const std::wstring& msg)
{
    if (msg.empty() || m_current < 0)
        return;
    QLF_RULE& rule = m_rules[static_cast<std::size_t>(m_current)];
    if (msg == L"domain") {
        // Cancelling leaves the domain and the subdomain choice as they were.
        CRuleDomainSelect target(this, rule.domain == L"*", rule.domain, rule.allSubdomains);
        if (target.ShowModal() == wxID_OK) {
            rule.domain = target.m_domain;
            rule.allSubdomains = target.m_subdomains;
        }
    } else if (msg.starts_with(L"keyword_")) {
        // "keyword_" is 8 characters long, so "keyword_2" passes "2"; an unknown term id returns
        // without re-rendering.
        const auto index = RuleTermAt(rule.expression, std::wstring_view(msg).substr(8), false);
        if (!index)
            return;
        const std::vector<RULE_TERM> terms = ReadRuleTerms(rule.expression);
        CRuleItemEdit edit(this, terms[*index].text, terms.size() > 1);
        if (edit.ShowModal() == wxID_OK)
            rule.expression = SetRuleKeyword(rule.expression, *index, edit.m_keyword);
    } else {
        // Every other href is handed to ApplyRuleLink to change the rule.
        ApplyRuleLink(rule, msg);
    }
    // The sentence is re-rendered even after a cancelled dialog.
    RenderRule();
}

void WP_QueueFilter::OnAddKeyword()
{
    // Nothing happens with no rule selected or a blank keyword; CheckQueueRuleField refuses bad
    // text with a message.
    const std::wstring keyword = platform::Trim(Control<wxTextCtrl>(kKeyword)->GetValue().ToStdWstring());
    if (m_current < 0 || keyword.empty())
        return;
    if (!CheckQueueRuleField(this, keyword))
        return;
    QLF_RULE& rule = m_rules[static_cast<std::size_t>(m_current)];
    rule.expression = AddRuleKeyword(rule.expression, keyword,
                                     Control<wxChoice>(kJoin)->GetSelection() == 1,
                                     Control<wxChoice>(kCondition)->GetSelection() == 1);
    RenderRule();
}

void WP_QueueFilter::UpdateAddControls()
{
    // The add controls need the filter on and a rule selected, and Add also needs a nonblank
    // keyword: with the filter on, rule 0 selected and "  " typed, only Add stays grey.
    const bool on = Control<wxCheckBox>(kUse)->GetValue() && m_current >= 0;
    for (int id : {kJoin, kCondition, kKeyword})
        FindWindow(id)->Enable(on);
    FindWindow(kAdd)->Enable(
        on && !platform::Trim(Control<wxTextCtrl>(kKeyword)->GetValue().ToStdWstring()).empty());
}

void WP_QueueFilter::EnableReaction()
{
    // EnableByCheck covers only the list and the sentence, so the add controls are set separately.
    EnableByCheck(kUse, {kList, kSentence});
    UpdateAddControls();
}
