#pragma once
// Wizard page 13 (also shown alone on the open project): the script filter
// of each result type. The user picks a result type, switches its script on
// or off, writes it in a source editor or inserts a template, and sees the
// indexes of the fields the script reads with zelk3.DataField.
//
// Reads and writes "JScriptFilter" of the page store; templates come from
// "JScriptTemplates" of the application settings. Records of result types
// the project does not offer are kept as they were. Leaving the page stores
// the records; a script that would not run (a syntax error, an object of the
// older engine) is reported once per change, and a script holding a
// vertical tab is refused. UI thread.
#include "config/CSettingsPropertyPage.h"
#include "processing/JScriptFilterSettings.h"
#include "processing/scripting/ScriptTemplates.h"

#include <vector>

class wxStyledTextCtrl;

class WP_JScriptFilter : public CSettingsPropertyPage
{
public:
    // Control ids of the page.
    static constexpr int kUseScript = 1437;
    static constexpr int kResultTypes = 1436;
    static constexpr int kFields = 1438;
    static constexpr int kTemplates = 1439;
    static constexpr int kInsert = 1440;
    static constexpr int kSaveTemplate = 1441;
    static constexpr int kDeleteTemplate = 1442;
    static constexpr int kEditor = 1209;

    WP_JScriptFilter();

    void SaveSettings() override {}
    // Stores the records; false (the user stays) only for a script holding a
    // vertical tab.
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_jscript.htm"; }

    // Reloads the result types and records from the stores (activation).
    void OnSetActive();
    void OnResultTypeChange();
    void OnUseScriptClicked();
    void OnInsertTemplate();
    void OnScriptChange();
    // The hidden template buttons' work.
    void SaveTemplate(const std::wstring& name);
    void DeleteTemplate();

    wxStyledTextCtrl* Editor() const { return m_editor; }
    const std::vector<JScriptFilterRecord>& Filters() const { return m_filters; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void SetUpEditor();
    void SetEditorStyle(bool enabled);
    void FillTemplateCombo();
    void SaveTemplates();
    JScriptFilterRecord* Current();
    // Shown once per change of the scripts or their switches.
    void ShowMessage(const std::wstring& text);

    wxStyledTextCtrl* m_editor = nullptr;
    std::vector<JScriptFilterRecord> m_filters;
    std::vector<ScriptTemplate> m_templates;
    int m_current = -1; // index into m_filters
    bool m_warningShown = false;
    bool m_loading = false;
};
