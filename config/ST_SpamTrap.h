#pragma once
// Preferences, Scan settings::Pre-processing filter: the rules that skip a
// page before it is parsed when a text is found in it (and may put its site
// on the ignore or the block list). The user adds, edits, switches and
// deletes his own rules; rules received from the update server can only be
// switched off or given another action. Rules are kept in their order;
// deleted lines of the stored text are neither shown nor written back. On
// OK every search text must still be a formula. UI thread.
#include "config/CPreProcessRuleEdit.h"
#include "config/CSettingsPropertyPage.h"
#include "config/ST_ITEM_SETTINGS.h"

#include <functional>
#include <memory>
#include <vector>

class ST_SpamTrap : public CSettingsPropertyPage
{
public:
    static constexpr int kList = 1424;
    static constexpr int kEdit = 1018;
    static constexpr int kAddNew = 1017;

    ST_SpamTrap();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_pre_process.htm"; }

    void AddRule();
    void EditRule();
    void DeleteSelectedRule();

    // Tests answer the editor instead of a user; empty: the modal dialog.
    using EditorRunner = std::function<int(CPreProcessRuleEdit& editor)>;
    void SetEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void LoadRules();
    void AppendRow(ST_ITEM_SETTINGS& rule);
    void ShowRow(long row);
    long SelectedRow() const;
    ST_ITEM_SETTINGS* RuleOfRow(long row) const;
    int RunEditor(CPreProcessRuleEdit& editor);

    std::vector<std::unique_ptr<ST_ITEM_SETTINGS>> m_rules;
    EditorRunner m_runEditor;
};
