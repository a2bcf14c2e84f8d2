/*
 * Builds the link rules from the project settings and hands them whole to SetRules, even when the
 * filter is off.
 */
#include "filters/CFilterLinksRes.h"

#include "filters/ListText.h"
#include "foundation/GlobalSettings.h"

namespace {

enum Column : std::size_t
{
    kFormula = 0,
    kRule = 1,
    kAction = 2,
};

constexpr wchar_t kInverted[] = L"1";

} // namespace

void CFilterLinksRes::LoadSettings()
{
    Rules rules;
    if (theProjectSettings.GetBool(L"UseLinkFilter")) {
        const std::wstring text = theProjectSettings.GetString(L"LinkFilterValue");
        for (const std::wstring_view line : SplitListLines(text)) {
            const std::vector<std::wstring_view> columns = SplitListColumns(line);
            std::unique_ptr<KEYWORDS_FORMULA> rule = MakeRule(columns[kFormula]);
            if (!rule)
                continue;
            // Only the exact text "1" inverts a rule; a missing action column reads as action 0.
            rule->inverted = columns.size() > kRule && columns[kRule] == kInverted;
            rule->action = columns.size() > kAction ? ReadLeadingListNumber(columns[kAction]) : 0;
            rules.rules.push_back(std::move(*rule));
        }
        rules.enabled = !rules.rules.empty();
    }
    // With "UseLinkFilter" off, an empty, disabled rule set still replaces the old one.
    SetRules(std::move(rules));
}
