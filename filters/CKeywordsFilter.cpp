/*
 * Reads the keyword list into a Rules snapshot that LoadSettings swaps in whole; CheckDocument
 * folds the formula matches into one outcome and lets each action clear its flag.
 */
#include "filters/CKeywordsFilter.h"

#include "filters/KeywordFormula.h"
#include "filters/ListText.h"
#include "foundation/GlobalSettings.h"

#include <cstdint>
#include <limits>

namespace {

// KA_NOT_AFFECTED and any unknown action leave flag alone; KA_APPROVE_IF_TRUE clears it on no
// match, KA_DECLINE_IF_TRUE on a match.
void ApplyAction(int action, bool matched, bool& flag)
{
    if ((action == CKeywordsFilter::KA_APPROVE_IF_TRUE && !matched) ||
        (action == CKeywordsFilter::KA_DECLINE_IF_TRUE && matched))
        flag = false;
}

} // namespace

void CKeywordsFilter::LoadSettings()
{
    m_rules.Set(ReadSettings());
}

CKeywordsFilter::Rules CKeywordsFilter::ReadSettings()
{
    Rules rules;
    const std::wstring list = theProjectSettings.GetString(L"KeywordsList");
    for (std::wstring_view line : SplitListLines(list)) {
        std::vector<std::wstring_view> fields;
        for (std::wstring_view field : SplitListColumns(line)) {
            // Empty columns are dropped before counting, so doubled tabs do not shift the scope.
            if (!field.empty())
                fields.push_back(field);
        }
        if (fields.size() < 2)
            continue;
        const std::int64_t scope = ReadLeadingListNumber(fields[1]);
        const std::int64_t positive = scope < 0 ? -scope : scope;
        // A scope of "-3" gives inverted true and scope 3, and a magnitude beyond the int32 range
        // becomes scope 0; a formula that fails to compile is skipped.
        AddFormula(rules, fields[0],
                   scope<0, positive> std::numeric_limits<std::int32_t>::max() ? 0 : int(positive));
    }
    // With no compiled formula the switches stay at their defaults: off and not affected.
    if (!rules.formulas.empty()) {
        rules.enabled = theProjectSettings.GetBool(L"UseKeywordsFilter");
        rules.logicOr = theProjectSettings.GetBool(L"KeywordsLogicOr");
        rules.linkAction = theProjectSettings.GetNumber(L"KeywordsActionLinks");
        rules.resultAction = theProjectSettings.GetNumber(L"KeywordsActionResults");
    }
    return rules;
}

bool CKeywordsFilter::AddFormula(Rules& rules, std::wstring_view text, bool inverted, int scope)
{
    KEYWORDS_FORMULA formula;
    if (!CompileKeywordFormula(text, formula, scope, inverted))
        return false;
    rules.formulas.push_back(std::move(formula));
    return true;
}

void CKeywordsFilter::CheckDocument(std::wstring_view text, const ZK_JOB& item, bool& addLinks,
                                    bool& addResults) const
{
    const std::shared_ptr<const Rules> rules = m_rules.Get();
    if (!rules->enabled || text.empty() || item.url.empty())
        return;
    DocumentScopes scopes(text, item.url);
    bool outcome = false;
    for (std::size_t i = 0; i < rules->formulas.size(); ++i) {
        const bool matched = MatchKeywordFormula(scopes, rules->formulas[i]);
        if (i == 0)
            outcome = matched;
        else if (rules->logicOr)
            outcome = outcome || matched;
        // Under AND the first miss fixes the outcome at false and stops; under OR every formula is
        // matched. For matches true then false, the outcome is false under AND and true under OR.
        if (!rules->logicOr && !matched) {
            outcome = false;
            break;
        }
    }
    ApplyAction(rules->linkAction, outcome, addLinks);
    ApplyAction(rules->resultAction, outcome, addResults);
}
