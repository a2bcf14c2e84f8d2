#include "foundation/PageNeutraliser.h"

#include "foundation/MarkupRegExp.h"
#include "platform/Locale.h"

#include <string_view>

namespace {

struct Replacement
{
    std::wstring_view literal;
    std::wstring_view format;
};

// Tag replacements: each match ends at a ">".
constexpr Replacement kTagReplacements[] = {
    {LR"re(/<style[^>]*>/is)re", L"<comment name=style> "},
    {LR"re(/<\/style[^>]*>/is)re", L"</comment>"},
    {LR"re(/<\s{0,}(link)([^>]*)>/is)re", L"<was been external link $2>"},
    {LR"re(/<(script)[^>]*>/is)re", L"<comment name=script>"},
    {LR"re(/<\/(script)[^>]*>/is)re", L"</comment>"},
    {LR"re(/<(java)[^>]*>/is)re", L"<comment name=java>"},
    {LR"re(/<\/(java)[^>]*>/is)re", L"</comment>"},
};

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool EndsAttributeName(wchar_t c)
{
    return platform::IsSpace(c) || c == L'/' || c == L'"' || c == L'\'';
}

// An attribute "on<letters>" followed by optional white space and "=",
// starting at `at` inside a tag that ends at `tagEnd`.
bool IsEventAttribute(std::wstring_view text, std::size_t at, std::size_t tagEnd)
{
    if (!EndsAttributeName(text[at - 1]) || tagEnd - at < 4 ||
        platform::ToLower(text[at]) != L'o' || platform::ToLower(text[at + 1]) != L'n' ||
        !IsAsciiLetter(text[at + 2]))
        return false;
    std::size_t k = at + 3;
    while (k < tagEnd && IsAsciiLetter(text[k]))
        ++k;
    while (k < tagEnd && platform::IsSpace(text[k]))
        ++k;
    return k < tagEnd && text[k] == L'=';
}

// A tag here runs from a "<" to the next ">" with no other "<" between.
// Every event-handler attribute in it gets a "d" before its name, which
// browsers then ignore. All handlers are meant, not only onload: onerror and
// onclick run code as well.
void DisarmEventHandlers(std::wstring& text)
{
    const std::wstring_view in = text;
    std::wstring out;
    out.reserve(in.size());
    std::size_t copied = 0;
    std::size_t open = std::wstring_view::npos;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == L'<') {
            open = i;
        } else if (in[i] == L'>' && open != std::wstring_view::npos) {
            for (std::size_t k = open + 1; k < i; ++k) {
                if (IsEventAttribute(in, k, i)) {
                    out.append(in.substr(copied, k - copied));
                    out.push_back(L'd');
                    copied = k;
                }
            }
            open = std::wstring_view::npos;
        }
    }
    out.append(in.substr(copied));
    text = std::move(out);
}

} // namespace

void NeutralisePage(std::wstring& text)
{
    for (const auto& step : kTagReplacements)
        ReplaceInTags(text, step.literal, step.format);
    ReplaceInPlace(text, LR"re(/javascript:/is)re", L"djavascript:");
    DisarmEventHandlers(text);
    ReplaceInTags(text, LR"re(/(<\s{0,}meta[^>]+)refresh([^>]+>)/is)re", L"$1drefresh$2");
}
