/*
 * A keyword-rule result filter. RejectResult walks the current rule snapshot in order and runs the
 * first matching rule's action. MakeRule compiles a formula into a rule, and ApplyRuleAction
 * reaches the queue through the core singleton.
 */
#include "filters/CSimpleResultFilter.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "filters/BLOCK_REASON.h"
#include "filters/KeywordFormula.h"

bool CSimpleResultFilter::RejectResult(std::uint32_t pageId,
                                       const std::vector<std::wstring>& fields, int linkField)
{
    // Holding the shared snapshot keeps this list whole while a reload swaps in another.
    const std::shared_ptr<const Rules> rules = m_rules.Get();
    if (!rules->enabled)
        return false;
    for (const KEYWORDS_FORMULA& rule : rules->rules) {
        const auto field = static_cast<std::size_t>(rule.fieldIndex);
        // These fields are never tested: the link field, negative indexes, fields past the row's
        // end and empty fields.
        if (rule.fieldIndex == linkField || rule.fieldIndex < 0 || field >= fields.size() ||
            fields[field].empty())
            continue;
        if (MatchKeywordFormula(fields[field], L"", rule)) {
            ApplyRuleAction(rule.action, pageId);
            return false;
        }
    }
    // When no rule matched, a non-empty list drops the row, while an empty list keeps it, whether
    // enabled or not.
    return !rules->rules.empty();
}

std::unique_ptr<KEYWORDS_FORMULA> CSimpleResultFilter::MakeRule(std::wstring_view formula)
{
    auto rule = std::make_unique<KEYWORDS_FORMULA>();
    if (!CompileKeywordFormula(formula, *rule, KS_DOCUMENT, false))
        return nullptr;
    return rule;
}

void CSimpleResultFilter::ApplyRuleAction(std::int32_t action, std::uint32_t pageId)
{
    if (action != kActionIgnoreDomain)
        return;
    // Without a core instance the action is skipped.
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->GetQueue().IgnoreDomain(pageId, kReasonKeywordFilter);
}
