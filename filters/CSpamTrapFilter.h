#pragma once
// The pre-processing rules: keyword formulas over a page (after the
// replacement rules) or its URL; the first that matches skips the page and
// may put its site on the ignore or the block list. Settings (application):
// "SpamTrapSettings", one rule per line with seven TAB-separated columns:
// name, deleted ("Y"), formula, area (its scope), action (ST_FORMULA),
// enabled ("Y"), user's own rule ("Y"; "N" came from the update server).
//
// Threads: Check on any thread, at the same time as LoadSettings; a check
// works on the rules as they were when it began, whole.
#include "filters/KEYWORDS_FORMULA.h"
#include "filters/SettingsSnapshot.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CSpamTrapFilter
{
public:
    using Rules = std::vector<ST_FORMULA>;

    // Keeps the rules that are enabled, not deleted and whose formula
    // compiles, in their order.
    void LoadSettings();
    // true, with action set to the first matching rule's, when a rule
    // matches document or url; false leaves action alone.
    bool Check(std::wstring_view document, std::wstring_view url, std::int32_t& action) const;
    // Adds the rules of "SpamTrapSettingsServer" that "SpamTrapSettings"
    // does not hold yet (by name, among the rules that came from the server)
    // to its end. A rule the user already has, switched off or not, stays as
    // it is.
    static void MergeSpamTrapSettings();

private:
    SettingsSnapshot<Rules> m_rules;
};
