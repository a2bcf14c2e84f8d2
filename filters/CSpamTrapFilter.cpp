/*
 * Builds the spam-trap rules from the "SpamTrapSettings" text. LoadSettings parses the TAB columns
 * into compiled ST_FORMULA rules and publishes them as one snapshot. Check matches a page's scopes
 * against that snapshot in order. MergeSpamTrapSettings folds the server list into the user's
 * stored text. The column helpers turn a missing column into an empty view, so a short line reads
 * as not enabled, not deleted and not a user rule.
 */
#include "filters/CSpamTrapFilter.h"

#include "filters/KeywordFormula.h"
#include "filters/ListText.h"
#include "foundation/GlobalSettings.h"

#include <set>
#include <string>

namespace {

enum Column : std::size_t
{
    kName = 0,
    kDeleted = 1,
    kFormula = 2,
    kArea = 3,
    kAction = 4,
    kEnabled = 5,
    kUserRule = 6,
};

std::wstring_view ColumnOf(const std::vector<std::wstring_view>& columns, std::size_t index)
{
    return index < columns.size() ? columns[index] : std::wstring_view();
}

bool IsYes(const std::vector<std::wstring_view>& columns, std::size_t index)
{
    // Only an exact "Y" counts, so "y" or "Yes" reads as no.
    return ColumnOf(columns, index) == L"Y";
}

} // namespace

void CSpamTrapFilter::LoadSettings()
{
    Rules rules;
    const std::wstring list = theAppSettings.GetString(L"SpamTrapSettings");
    for (std::wstring_view line : SplitListLines(list)) {
        const std::vector<std::wstring_view> columns = SplitListColumns(line);
        if (!IsYes(columns, kEnabled) || IsYes(columns, kDeleted))
            continue;
        ST_FORMULA rule;
        // The area column's leading number becomes the formula's scope; a rule whose formula fails
        // to compile is dropped.
        if (!CompileKeywordFormula(ColumnOf(columns, kFormula), rule,
                                   ReadLeadingListNumber(ColumnOf(columns, kArea)), false))
            continue;
        rule.pageAction = ReadLeadingListNumber(ColumnOf(columns, kAction));
        rules.push_back(std::move(rule));
    }
    m_rules.Set(std::move(rules));
}

bool CSpamTrapFilter::Check(std::wstring_view document, std::wstring_view url,
                            std::int32_t& action) const
{
    const std::shared_ptr<const Rules> rules = m_rules.Get();
    // DocumentScopes builds each scope text once, on first use, and every rule checked here shares
    // it.
    DocumentScopes scopes(document, url);
    for (const ST_FORMULA& rule : *rules) {
        if (MatchKeywordFormula(scopes, rule)) {
            action = rule.pageAction;
            return true;
        }
    }
    return false;
}

void CSpamTrapFilter::MergeSpamTrapSettings()
{
    std::wstring user = theAppSettings.GetString(L"SpamTrapSettings");
    const std::wstring server = theAppSettings.GetString(L"SpamTrapSettingsServer");
    // std::less<> lets the set be searched with a wstring_view without building a string.
    std::set<std::wstring, std::less<>> known;
    for (std::wstring_view line : SplitListLines(user)) {
        const std::vector<std::wstring_view> columns = SplitListColumns(line);
        // Only the user's copies of server rules (column not "Y") block a server rule of the same
        // name; a user's own rule with that name does not.
        if (!IsYes(columns, kUserRule))
            known.emplace(ColumnOf(columns, kName));
    }
    for (std::wstring_view line : SplitListLines(server)) {
        const std::vector<std::wstring_view> columns = SplitListColumns(line);
        // A server line marked as a user rule is never merged.
        if (IsYes(columns, kUserRule) || known.contains(ColumnOf(columns, kName)))
            continue;
        // A newline goes only between lines, so an empty user list gets no leading one.
        if (!user.empty())
            user += L'\n';
        user += line;
    }
    theAppSettings.SetString(L"SpamTrapSettings", user);
}
