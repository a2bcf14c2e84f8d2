/*
 * Reads and writes the "JScriptFilter" project setting as records of three vertical-tab-separated
 * texts. AssignJScriptFilters and DisableJScriptFilter rewrite the setting with an UpdateString
 * callback that parses, edits and formats it again. AssignJScriptFilters then hands each store its
 * script.
 */
#include "processing/JScriptFilterSettings.h"

#include "foundation/GlobalSettings.h"
#include "foundation/TextFields.h"
#include "processing/CZelkResultsBase.h"

namespace {

constexpr wchar_t kSetting[] = L"JScriptFilter";
constexpr wchar_t kSeparator = L'\v';
constexpr wchar_t kOn[] = L"Y";
constexpr wchar_t kOff[] = L"N";

} // namespace

std::vector<std::wstring> SplitFieldTexts(const std::wstring& text)
{
    return SplitFields(text, kSeparator);
}

std::vector<JScriptFilterRecord> ParseJScriptFilters(const std::wstring& text)
{
    std::vector<JScriptFilterRecord> records;
    if (text.empty())
        return records;
    const std::vector<std::wstring> parts = SplitFieldTexts(text);
    // Only whole triples are read: 7 parts give two records, and the seventh part is ignored.
    for (std::size_t i = 0; i + 3 <= parts.size(); i += 3)
        records.push_back({parts[i] == kOn, parts[i + 1], parts[i + 2]});
    return records;
}

bool FormatJScriptFilters(const std::vector<JScriptFilterRecord>& records, std::wstring& text)
{
    std::wstring joined;
    for (const auto& record : records) {
        // The check runs before anything is written, so a bad record leaves text as it was.
        if (record.storeName.find(kSeparator) != std::wstring::npos ||
            record.script.find(kSeparator) != std::wstring::npos)
            return false;
        if (!joined.empty())
            joined.push_back(kSeparator);
        // Records {on, "A", "s"} and {off, "B", "t"} give "Y\vA\vs\vN\vB\vt", with \v standing for
        // the vertical tab.
        joined += record.enabled ? kOn : kOff;
        joined += kSeparator + record.storeName + kSeparator + record.script;
    }
    text = std::move(joined);
    return true;
}

void AssignJScriptFilters(const std::vector<CZelkResultsBase*>& stores, bool switchAllOff)
{
    // The setting is rewritten as all off before it is read below, so the reread records are all
    // off as well.
    if (switchAllOff)
        theProjectSettings.UpdateString(kSetting, [](std::wstring& text) {
            auto records = ParseJScriptFilters(text);
            for (auto& record : records)
                record.enabled = false;
            FormatJScriptFilters(records, text);
        });
    const auto records = ParseJScriptFilters(theProjectSettings.GetString(kSetting));
    for (CZelkResultsBase* store : stores) {
        if (!store)
            continue;
        std::wstring script;
        // With several records for one store, the last one wins. A store with no record, or one
        // that is off, gets an empty script, which clears any filter it held.
        for (const auto& record : records) {
            if (record.storeName == store->GetName())
                script = record.enabled && !switchAllOff ? record.script : std::wstring();
        }
        store->SetJScriptFilter(script);
    }
}

void DisableJScriptFilter(const std::wstring& storeName)
{
    // The parse, the edit and the rewrite all happen inside one UpdateString callback.
    theProjectSettings.UpdateString(kSetting, [&storeName](std::wstring& text) {
        auto records = ParseJScriptFilters(text);
        for (auto& record : records) {
            if (record.storeName == storeName)
                record.enabled = false;
        }
        FormatJScriptFilters(records, text);
    });
}
