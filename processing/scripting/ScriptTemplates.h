#pragma once
// The script templates a user can insert into a result type's filter
// ("JScriptTemplates" in the application settings): a flat list of texts
// separated by vertical tabs, three to a template: its name, the result
// store's name, the script. Pure functions; any thread.
#include <string>
#include <vector>

struct ScriptTemplate
{
    std::wstring name;
    std::wstring storeName;
    std::wstring script;

    bool operator==(const ScriptTemplate&) const = default;
};

// An incomplete template at the end is ignored.
std::vector<ScriptTemplate> ParseScriptTemplates(const std::wstring& text);
// Names and scripts trimmed; templates whose name or script is then empty
// are left out, and so is one holding a vertical tab.
std::wstring FormatScriptTemplates(const std::vector<ScriptTemplate>& templates);

// The built-in templates for the shipped result types.
std::wstring DefaultScriptTemplates();
