#include "filters/CReplaceContentFilter.h"

#include "filters/ListText.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WildcardMatch.h"
#include "platform/Locale.h"

namespace {

// One pass: the pieces between occurrences found in haystack (text itself or
// its lower-case copy, same positions) are copied with replacement between.
void ReplaceAll(std::wstring& text, std::wstring_view haystack, std::wstring_view search,
                std::wstring_view replacement)
{
    std::size_t found = haystack.find(search);
    if (search.empty() || found == std::wstring_view::npos)
        return;
    std::wstring out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (; found != std::wstring_view::npos; found = haystack.find(search, from)) {
        out.append(text, from, found - from);
        out += replacement;
        from = found + search.size();
    }
    out.append(text, from);
    text = std::move(out);
}

} // namespace

void CReplaceContentFilter::LoadSettings()
{
    Rules rules;
    if (theAppSettings.GetBool(L"UseReplacement")) {
        const std::wstring list = theAppSettings.GetString(L"ReplacementList");
        for (std::wstring_view line : SplitListLines(list))
            rules.items.push_back(ParseRule(line));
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
    if (rule.regExp && !rule.caseFlag && !rule.search.starts_with(L'/'))
        rule.search = L"/" + rule.search + L"/i";
    return rule;
}

bool CReplaceContentFilter::Apply(std::wstring_view text, const ZK_JOB& item,
                                  std::wstring& result) const
{
    const std::shared_ptr<const Rules> rules = m_rules.Get();
    if (!rules->enabled || item.url.empty())
        return false;
    std::wstring page(text);
    bool applied = false;
    for (const RF_ITEM& rule : rules->items) {
        if (rule.mask.empty() || rule.search.empty() || !AppliesTo(rule, item.url))
            continue;
        applied = ApplyRule(rule, page) || applied;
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

bool CReplaceContentFilter::ApplyRule(const RF_ITEM& rule, std::wstring& text)
{
    if (rule.regExp) {
        std::wstring replaced;
        if (!CRegExpHelper::Replace(rule.search, rule.replacement, text, replaced))
            return false; // a faulty expression leaves the page alone
        text = std::move(replaced);
    } else if (rule.caseFlag) {
        ReplaceOne(text, rule.search, rule.replacement);
    } else {
        ReplaceExact(text, rule.search, rule.replacement);
    }
    return true;
}

void CReplaceContentFilter::ReplaceOne(std::wstring& text, std::wstring_view search,
                                       std::wstring_view replacement)
{
    if (search.empty())
        return;
    const std::wstring lower = platform::ToLower(text);
    ReplaceAll(text, lower, platform::ToLower(search), replacement);
}

void CReplaceContentFilter::ReplaceExact(std::wstring& text, std::wstring_view search,
                                         std::wstring_view replacement)
{
    ReplaceAll(text, text, search, replacement); // text changes only at the end
}
