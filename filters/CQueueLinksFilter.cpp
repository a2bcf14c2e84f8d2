/*
 * Turns the queue-link rule lines into CQKF_FormulaRule terms and answers, for one URL, the action
 * of the first rule that does not pass it on. LoadSettings builds the whole rule set and publishes
 * it through m_rules. Check reads one snapshot, lower-cases the URL once and looks up its host at
 * most once, and only when some rule names a domain.
 */
#include "filters/CQueueLinksFilter.h"

#include "filters/QueueLinkRuleText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <optional>

namespace {

// These mark places inside a rule expression: kAnd or kOr before a term gives its join, and kNot
// characters at the start of a term negate it.
constexpr wchar_t kAnd = L'\x0001';
constexpr wchar_t kOr = L'\x0002';
constexpr wchar_t kNot = L'\x0003';

CQKF_FormulaItem MakeTerm(std::wstring_view part, bool joinedByAnd)
{
    CQKF_FormulaItem term;
    term.joinedByAnd = joinedByAnd;
    std::wstring text = platform::Trim(part);
    // Any number of kNot characters at either end are stripped and count as one negation. A term
    // made only of kNot becomes a negated empty text, which always tests false.
    if (!text.empty() && text.front() == kNot) {
        term.negated = true;
        const std::size_t first = text.find_first_not_of(kNot);
        const std::size_t last = text.find_last_not_of(kNot);
        text = first == std::wstring::npos ? std::wstring() : text.substr(first, last + 1 - first);
    }
    term.text = platform::ToLower(text);
    return term;
}

} // namespace

int CQueueLinksFilter::Check(std::wstring_view url) const
{
    const std::shared_ptr<const Rules> rules = m_rules.Get();
    if (rules->empty())
        return kNoRule;
    const std::wstring lower = platform::ToLower(url);
    std::optional<std::wstring> host; // looked up once, when a rule names a domain
    for (const CQKF_FormulaRule& rule : *rules) {
        if (!rule.domain.empty() && !host) {
            host.emplace();
            // The host comes from the lower-cased URL, so it compares directly with the
            // lower-cased rule domains.
            GetUrlHost(lower, *host);
        }
        const int action = CheckRule(rule, lower, host ? *host : std::wstring_view());
        if (action != kPassOn)
            return action;
    }
    return kNoRule;
}

void CQueueLinksFilter::LoadSettings()
{
    Rules rules;
    if (theProjectSettings.GetBool(L"UseQueueLinksFilter")) {
        for (const QLF_RULE& line :
             ParseQueueLinkRules(theProjectSettings.GetString(L"QueueLinksFilter")))
            AddRule(line, rules);
    }
    m_rules.Set(std::move(rules));
}

bool CQueueLinksFilter::AddRule(const QLF_RULE& line, std::vector<CQKF_FormulaRule>& rules)
{
    CQKF_FormulaRule rule;
    // A domain of "*" is stored empty, which stands for every domain.
    rule.domain = line.domain == L"*" ? std::wstring() : platform::ToLower(line.domain);
    rule.allSubdomains = line.allSubdomains;
    rule.action = line.action;
    rule.elseAction = line.elseAction;
    const std::wstring_view expression = line.expression;
    std::size_t start = 0;
    while (start <= expression.size()) {
        const std::size_t end = expression.find_first_of(L"\x0001\x0002", start);
        const std::wstring_view part = expression.substr(start, end - start);
        // The join comes from the marker just before the part. The first part has no marker, so it
        // joins by "or" onto a false start and stands alone. Empty parts from adjacent markers are
        // dropped.
        if (!part.empty())
            rule.terms.push_back(MakeTerm(part, start > 0 && expression[start - 1] == kAnd));
        if (end == std::wstring_view::npos)
            break;
        start = end + 1;
    }
    if (rule.terms.empty())
        return false;
    rules.push_back(std::move(rule));
    return true;
}

int CQueueLinksFilter::CheckRule(const CQKF_FormulaRule& rule, std::wstring_view url,
                                 std::wstring_view host)
{
    std::wstring_view tested = url;
    if (!rule.domain.empty()) {
        const int relation = CompareDomain(host, rule.domain);
        // A negative CompareDomain answer passes the URL on, and so does a positive one unless
        // allSubdomains is set.
        if (relation < 0 || (relation > 0 && !rule.allSubdomains))
            return kPassOn;
        if (!rule.allSubdomains) {
            // The host itself is not searched: only what follows it.
            const std::size_t at = url.find(host);
            // When the host does not occur in the URL, tested is empty, so only empty texts and
            // negated terms are found.
            tested =
                at == std::wstring_view::npos ? std::wstring_view() : url.substr(at + host.size());
        }
    }
    bool result = false;
    // Terms are folded left to right with no precedence, so a (or), b (and), c (or) gives ((a &&
    // b) || c). For a URL holding b and c but not a, that is (false && true) || true, so the
    // rule's action applies.
    for (const CQKF_FormulaItem& term : rule.terms) {
        const bool found = (tested.find(term.text) != std::wstring_view::npos) != term.negated;
        result = term.joinedByAnd ? result && found : result || found;
    }
    return result ? rule.action : rule.elseAction;
}
