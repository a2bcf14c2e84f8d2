#include "foundation/MarkupDisarm.h"

#include "foundation/MarkupChars.h"

#include <string_view>

namespace {

using Text = std::wstring_view;
constexpr std::size_t npos = Text::npos;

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
bool IsEventAttribute(Text text, std::size_t at, std::size_t tagEnd)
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

// The last "refresh" of the meta tag whose name ends at nameEnd and whose
// ">" is at close, with at least one character on either side; npos if none.
std::size_t LastRefresh(Text text, std::size_t nameEnd, std::size_t close)
{
    constexpr std::size_t kLength = 7;
    const std::size_t first = nameEnd + 1;
    if (close < first + kLength + 1)
        return npos;
    for (std::size_t at = close - kLength; at-- > first;) {
        if (MarkupLiteralAt(text, at, "refresh"))
            return at;
    }
    return npos;
}

} // namespace

void DisarmEventHandlers(std::wstring& text)
{
    const Text in = text;
    std::wstring out;
    out.reserve(in.size());
    std::size_t copied = 0;
    std::size_t open = npos;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == L'<') {
            open = i;
        } else if (in[i] == L'>' && open != npos) {
            for (std::size_t k = open + 1; k < i; ++k) {
                if (IsEventAttribute(in, k, i)) {
                    out.append(in.substr(copied, k - copied));
                    out.push_back(L'd');
                    copied = k;
                }
            }
            open = npos;
        }
    }
    out.append(in.substr(copied));
    text = std::move(out);
}

// A meta tag without a refresh is passed over whole: a "<meta" inside it
// sees less of the same tag and so finds none either.
void DisarmMetaRefresh(std::wstring& text)
{
    const Text in = text;
    std::wstring out;
    std::size_t copied = 0, from = 0;
    for (std::size_t open; (open = in.find(L'<', from)) != npos;) {
        from = open + 1;
        std::size_t nameEnd = SkipMarkupSpaces(in, open + 1);
        if (!MarkupLiteralAt(in, nameEnd, "meta"))
            continue;
        nameEnd += 4;
        const std::size_t close = in.find(L'>', nameEnd);
        if (close == npos)
            break;
        from = close + 1;
        const std::size_t refresh = LastRefresh(in, nameEnd, close);
        if (refresh == npos)
            continue;
        if (out.empty())
            out.reserve(in.size());
        out.append(in.substr(copied, refresh - copied));
        out.append(L"drefresh");
        copied = refresh + 7;
    }
    if (copied == 0)
        return;
    out.append(in.substr(copied));
    text = std::move(out);
}
