#pragma once
// The project's keyword filter: its formulas decide, page by page, whether
// the page's links go to the queue and its results to the result stores.
// Settings (project): "UseKeywordsFilter", "KeywordsList" (one formula per
// line: the formula, TAB, its scope 1 to 6, negative for "not found in"),
// "KeywordsLogicOr" (any formula suffices, else all must match),
// "KeywordsActionLinks" and "KeywordsActionResults" (0 keep only on a match,
// 1 drop on a match, 2 leave alone).
//
// Threads: CheckDocument on any thread, at the same time as LoadSettings; a
// check works on the rules as they were when it began, whole.
#include "engine/ZK_JOB.h"
#include "filters/KEYWORDS_FORMULA.h"
#include "filters/SettingsSnapshot.h"

#include <string_view>
#include <vector>

class CKeywordsFilter
{
public:
    enum Action : int
    {
        KA_APPROVE_IF_TRUE = 0, // kept only when the formulas match
        KA_DECLINE_IF_TRUE = 1, // dropped when they match
        KA_NOT_AFFECTED = 2,
    };

    struct Rules
    {
        bool enabled = false;
        bool logicOr = false;
        int linkAction = KA_NOT_AFFECTED;
        int resultAction = KA_NOT_AFFECTED;
        std::vector<KEYWORDS_FORMULA> formulas;
    };

    // Rebuilds the rules from the project settings. The filter is on only
    // when "UseKeywordsFilter" is set and some formula compiled.
    void LoadSettings();
    // The rules the project settings give, without loading them; also
    // what the monitor shows as the filter's state.
    static Rules ReadSettings();
    // Compiles the formula into rules; false (nothing added) when it does
    // not compile.
    static bool AddFormula(Rules& rules, std::wstring_view text, bool inverted, int scope);
    // May clear addLinks or addResults for the page text of item; never
    // sets them.
    void CheckDocument(std::wstring_view text, const ZK_JOB& item, bool& addLinks,
                       bool& addResults) const;
    bool IsEnabled() const { return m_rules.Get()->enabled; }

private:
    SettingsSnapshot<Rules> m_rules;
};
