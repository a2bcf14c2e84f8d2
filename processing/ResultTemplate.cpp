#include "processing/ResultTemplate.h"

namespace {

// Length of a "${k}" placeholder at the start of text with k below
// groupCount, and k; 0 when there is none. k is written as "${%d}" writes
// it: no sign, no leading zero.
std::size_t GroupPlaceholder(std::wstring_view text, std::size_t groupCount, std::size_t& k)
{
    if (text.size() < 4 || text[0] != L'$' || text[1] != L'{')
        return 0;
    std::size_t value = 0;
    std::size_t at = 2;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        if (at > 2 && value == 0)
            return 0; // a leading zero
        value = value * 10 + static_cast<std::size_t>(text[at] - L'0');
        if (value >= groupCount)
            return 0;
    }
    if (at == 2 || at >= text.size() || text[at] != L'}')
        return 0;
    k = value;
    return at + 1;
}

const ZBP_CUSTOM_DATA* VariableAt(std::wstring_view text,
                                  const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    for (const ZBP_CUSTOM_DATA& variable : variables) {
        if (!variable.name.empty() && text.starts_with(variable.name))
            return &variable;
    }
    return nullptr;
}

std::wstring Expand(std::wstring_view pattern, const std::vector<std::wstring>* groups,
                    std::wstring_view clipboard, const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    std::wstring result;
    result.reserve(pattern.size());
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::wstring_view rest = pattern.substr(at);
        std::size_t k = 0;
        if (groups && rest.starts_with(kClipboardPlaceholder)) {
            result.append(clipboard);
            at += kClipboardPlaceholder.size();
        } else if (const std::size_t length =
                       groups ? GroupPlaceholder(rest, groups->size(), k) : 0) {
            result.append((*groups)[k]);
            at += length;
        } else if (const ZBP_CUSTOM_DATA* variable = VariableAt(rest, variables)) {
            result.append(variable->value);
            at += variable->name.size();
        } else {
            result.push_back(pattern[at++]);
        }
    }
    return result;
}

} // namespace

std::wstring ExpandResultTemplate(std::wstring_view pattern,
                                  const std::vector<std::wstring>& groups,
                                  std::wstring_view clipboard,
                                  const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    return Expand(pattern, &groups, clipboard, variables);
}

std::wstring ExpandVariables(std::wstring_view text, const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    return Expand(text, nullptr, {}, variables);
}
