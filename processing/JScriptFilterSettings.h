#pragma once
// The project's script filters of the result stores, kept in the project
// setting "JScriptFilter" as a flat list of texts separated by vertical tabs,
// three to a record: "Y" when on, the store's registered name, the script.
// Free functions; any thread (the settings store locks itself).
#include <string>
#include <vector>

class CZelkResultsBase;

struct JScriptFilterRecord
{
    bool enabled = false;
    std::wstring storeName;
    std::wstring script;

    bool operator==(const JScriptFilterRecord&) const = default;
};

// A text of fields separated by vertical tabs, split into its fields (empty
// ones kept).
std::vector<std::wstring> SplitFieldTexts(const std::wstring& text);

// The records of a setting's text; an incomplete record at the end is
// ignored.
std::vector<JScriptFilterRecord> ParseJScriptFilters(const std::wstring& text);
// The setting's text of the records. False, and text untouched, when a name
// or script holds a vertical tab: it would shift every record after it.
bool FormatJScriptFilters(const std::vector<JScriptFilterRecord>& records, std::wstring& text);

// Gives each store the script of its record when the record is on and the
// script not empty; every other store, and all with switchAllOff, get none,
// so no filter of an earlier project stays behind. With switchAllOff every
// record is also rewritten as off.
void AssignJScriptFilters(const std::vector<CZelkResultsBase*>& stores, bool switchAllOff);
// Switches the store's record off in the project settings (its script
// failed), in one update of the setting.
void DisableJScriptFilter(const std::wstring& storeName);
