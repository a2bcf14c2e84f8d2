#pragma once
// Wizard page 12, also opened alone from the monitor panel: the project's
// queue-link rules, kept in the order the filter applies them. The list
// shows the rules by name (new ones are appended; Up and Down move them);
// the selected rule reads as a sentence whose links change it: its domain,
// AND/OR, contains/does not contain, each keyword, the action and the else
// action. The rules are read and written only as the filter's text form.
#include "config/CSettingsPropertyPage.h"
#include "filters/QLF_RULE.h"

#include <vector>

class CRecordList;
class wxHtmlWindow;

class WP_QueueFilter : public CSettingsPropertyPage
{
public:
    enum
    {
        kList = 1000,
        kSentence = 1001,
        kKeyword = 1003,
        kAdd = 1004,
        kJoin = 1005,
        kCondition = 1010,
        kUse = 1464,
    };

    WP_QueueFilter();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_queue_rules.htm"; }
    void OnSetActive() override;

    // A click on a link of the sentence (its href).
    void OnRuleLink(const std::wstring& msg);
    // The Add button: the typed keyword joins the shown rule.
    void OnAddKeyword();

    CRecordList* List() const { return m_list; }
    const std::vector<QLF_RULE>& Rules() const { return m_rules; }
    // The sentence shown, as HTML; empty with no rule selected.
    const std::wstring& SentenceHtml() const { return m_html; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void LoadRules();
    bool NewRule(const std::wstring& name);
    bool AcceptName(const std::wstring& name);
    void SelectRule(int index);
    void RenderRule();
    void UpdateAddControls();
    void EnableReaction();

    CRecordList* m_list = nullptr;
    wxHtmlWindow* m_sentence = nullptr;
    std::vector<QLF_RULE> m_rules; // one per list row, in the same order
    int m_current = -1;
    std::wstring m_html;
    bool m_loaded = false;
};
