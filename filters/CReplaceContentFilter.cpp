/*
 * Rewrites a page with each replacement rule whose URL mask fits the item's URL, in list order,
 * each rule working on the previous rule's output. LoadSettings parses the list into a Rules
 * snapshot in m_rules, and Apply reads one snapshot for a whole page. Plain rules share an
 * optional lower-case copy of the page that ReplaceAll keeps aligned with it, so case-ignoring
 * rules need not lower the page again. A regular-expression rule drops that copy.
 */
#include "filters/CReplaceContentFilter.h"

#include "filters/ListText.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WildcardMatch.h"
#include "platform/Locale.h"

namespace {

// One pass: the pieces between the occurrences of search are copied with
// replacement between them. The occurrences are looked for in lower when
// inLower, else in text; lower, when given, is text's lower-case copy (same
// positions) and is kept so.
void ReplaceAll(std::wstring& text, std::wstring* lower, bool inLower, std::wstring_view search,
                std::wstring_view replacement)
{
    // text and *lower are only assigned after the loop, so haystack, which views one of them,
    // stays valid while it is read.
    const std::wstring_view haystack = inLower ? std::wstring_view(*lower) : text;
    std::size_t found = haystack.find(search);
    // An empty search would match at every position without advancing, so it changes nothing.
    if (search.empty() || found == std::wstring_view::npos)
        return;
    const std::wstring lowerReplacement = lower ? platform::ToLower(replacement) : std::wstring();
    std::wstring out, outLower;
    out.reserve(text.size());
    if (lower)
        outLower.reserve(text.size());
    std::size_t from = 0;
    for (; found != std::wstring_view::npos; found = haystack.find(search, from)) {
        out.append(text, from, found - from);
        out += replacement;
        // Appending the lowered replacement keeps the copy aligned. For example, "[at]" found in
        // "name [at] x" and replaced by "@" turns "Name [AT] x" into "Name @ x" and the copy into
        // "name @ x".
        if (lower) {
            outLower.append(*lower, from, found - from);
            outLower += lowerReplacement;
        }
        // The search resumes after each match, so matches never overlap: "aaa" with "aa" replaced
        // by "X" gives "Xa".
        from = found + search.size();
    }
    out.append(text, from);
    text = std::move(out);
    if (lower) {
        outLower.append(*lower, from);
        *lower = std::move(outLower);
    }
}

} // namespace

void CReplaceContentFilter::LoadSettings()
{
    Rules rules;
    if (theAppSettings.GetBool(L"UseReplacement")) {
        const std::wstring list = theAppSettings.GetString(L"ReplacementList");
        for (std::wstring_view line : SplitListLines(list))
            rules.items.push_back(ParseRule(line));
        // Enabled means at least one line was read. Rules with an empty mask or search still count
        // here, but Apply skips them.
        rules.enabled = !rules.items.empty();
    }
    m_rules.Set(std::move(rules));
}

RF_ITEM CReplaceContentFilter::ParseRule(std::wstring_view line)
{
    RF_ITEM rule;
    const std::vector<std::wstring_view> columns = SplitListColumns(line);
    const auto column = [&](std::size_t index, std::wstring& into) {
        if (index < columns.size())
            into = columns[index];
    };
    column(0, rule.mask);
    column(1, rule.search);
    column(2, rule.replacement);
    rule.regExp = columns.size() > 3 && columns[3] == L"Y";
    rule.caseFlag = columns.size() > 4 && columns[4] == L"Y";
    // Columns that are missing stay empty. A regular expression without the case flag is wrapped
    // as "/search/i" unless it already begins with '/'.
    if (rule.regExp && !rule.caseFlag && !rule.search.starts_with(L'/'))
        rule.search = L"/" + rule.search + L"/i";
    return rule;
}

bool CReplaceContentFilter::Apply(std::wstring_view text, const ZK_JOB& item,
                                  std::wstring& result) const
{
    const std::shared_ptr<const Rules> rules = m_rules.Get();
    // The masks are matched against the item's URL, so an item without one gets no rule.
    if (!rules->enabled || item.url.empty())
        return false;
    std::wstring page(text);
    std::optional<std::wstring> lower; // made once, kept in step by the plain rules
    bool applied = false;
    for (const RF_ITEM& rule : rules->items) {
        if (rule.mask.empty() || rule.search.empty() || !AppliesTo(rule, item.url))
            continue;
        // ApplyRule is called first so the short-circuit never skips it. applied turns true once a
        // rule has run, even if its search found nothing.
        applied = ApplyRule(rule, page, lower) || applied;
        // Rules stop once the page has become empty.
        if (page.empty())
            break;
    }
    if (applied)
        result = std::move(page);
    return applied;
}

bool CReplaceContentFilter::AppliesTo(const RF_ITEM& rule, std::wstring_view url)
{
    return (url.size() >= rule.mask.size() &&
            platform::EqualsNoCase(url.substr(0, rule.mask.size()), rule.mask)) ||
           WildcardMatch(url, rule.mask);
}

bool CReplaceContentFilter::ApplyRule(const RF_ITEM& rule, std::wstring& text,
                                      std::optional<std::wstring>& lower)
{
    if (rule.regExp) {
        std::wstring replaced;
        if (!CRegExpHelper::Replace(rule.search, rule.replacement, text, replaced))
            return false; // a faulty expression leaves the page alone
        text = std::move(replaced);
        // The lower-case copy no longer matches the rewritten text, so the next case-ignoring rule
        // makes it again.
        lower.reset();
    } else if (rule.caseFlag) {
        if (!lower)
            lower = platform::ToLower(text);
        // With the case flag, a plain search runs in the lower-case copy with a lowered search
        // text, and the copy is created here on first need.
        ReplaceAll(text, &*lower, true, platform::ToLower(rule.search), rule.replacement);
    } else {
        // An exact search runs in text, and the copy, when one exists, is updated alongside.
        ReplaceAll(text, lower ? &*lower : nullptr, false, rule.search, rule.replacement);
    }
    return true;
}

void CReplaceContentFilter::ReplaceOne(std::wstring& text, std::wstring_view search,
                                       std::wstring_view replacement)
{
    if (search.empty())
        return;
    // Each call makes a fresh lower-case copy.
    std::wstring lower = platform::ToLower(text);
    ReplaceAll(text, &lower, true, platform::ToLower(search), replacement);
}

void CReplaceContentFilter::ReplaceExact(std::wstring& text, std::wstring_view search,
                                         std::wstring_view replacement)
{
    ReplaceAll(text, nullptr, false, search, replacement); // text changes only at the end
}
