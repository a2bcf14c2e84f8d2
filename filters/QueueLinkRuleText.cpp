#include "filters/QueueLinkRuleText.h"

#include "filters/ListText.h"

#include <optional>

namespace {

constexpr std::size_t kColumns = 6;

std::optional<int> ReadAction(std::wstring_view column)
{
    const auto value = ReadListNumber(column);
    if (!value || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

std::vector<QLF_RULE> ParseQueueLinkRules(std::wstring_view text)
{
    std::vector<QLF_RULE> rules;
    for (std::wstring_view line : SplitListLines(text)) {
        const std::vector<std::wstring_view> columns = SplitListColumns(line);
        if (columns.size() < kColumns)
            continue;
        const auto action = ReadAction(columns[4]);
        const auto elseAction = ReadAction(columns[5]);
        if (!action || !elseAction)
            continue;
        rules.push_back({std::wstring(columns[0]), std::wstring(columns[1]), columns[2] == L"Y",
                         std::wstring(columns[3]), *action, *elseAction});
    }
    return rules;
}

std::wstring FormatQueueLinkRule(const QLF_RULE& rule)
{
    return rule.name + L'\t' + rule.domain + L'\t' + (rule.allSubdomains ? L"Y" : L"N") + L'\t' +
           rule.expression + L'\t' + std::to_wstring(rule.action) + L'\t' +
           std::to_wstring(rule.elseAction) + L'\n';
}
