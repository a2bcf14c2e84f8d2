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

// A value put between an expression's \Q and \E: an "\E" of its own ends
// the quote, goes in escaped and the quote starts again, so the value is
// matched as the text it is whatever it holds.
void AppendQuoted(std::wstring& result, std::wstring_view value)
{
    for (std::size_t end; (end = value.find(L"\\E")) != std::wstring_view::npos;) {
        result.append(value.substr(0, end));
        result.append(L"\\E\\\\E\\Q");
        value.remove_prefix(end + 2);
    }
    result.append(value);
}

// In an expression, the escape at the start of rest: its length (2), and
// whether a \Q...\E quote is open after it; 0 when rest starts with none.
std::size_t Escape(std::wstring_view rest, bool& quoted)
{
    if (rest.size() < 2 || rest[0] != L'\\')
        return 0;
    if (quoted) {
        quoted = rest[1] != L'E';
        return quoted ? 0 : 2;
    }
    quoted = rest[1] == L'Q';
    return 2;
}

std::wstring Expand(std::wstring_view pattern, const std::span<const std::wstring_view>* groups,
                    std::wstring_view clipboard, const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    std::wstring result;
    result.reserve(pattern.size());
    std::size_t at = 0;
    bool quoted = false; // expressions only: inside \Q...\E
    while (at < pattern.size()) {
        const std::wstring_view rest = pattern.substr(at);
        std::size_t k = 0;
        if (const std::size_t escape = groups ? 0 : Escape(rest, quoted)) {
            result.append(rest.substr(0, escape));
            at += escape;
        } else if (groups && rest.starts_with(kClipboardPlaceholder)) {
            result.append(clipboard);
            at += kClipboardPlaceholder.size();
        } else if (const std::size_t length =
                       groups ? GroupPlaceholder(rest, groups->size(), k) : 0) {
            result.append((*groups)[k]);
            at += length;
        } else if (const ZBP_CUSTOM_DATA* variable = VariableAt(rest, variables)) {
            if (quoted)
                AppendQuoted(result, variable->value);
            else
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
                                  std::span<const std::wstring_view> groups,
                                  std::wstring_view clipboard,
                                  const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    return Expand(pattern, &groups, clipboard, variables);
}

std::wstring ExpandVariables(std::wstring_view text, const std::vector<ZBP_CUSTOM_DATA>& variables)
{
    return Expand(text, nullptr, {}, variables);
}
