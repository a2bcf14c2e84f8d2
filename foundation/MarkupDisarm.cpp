#include "foundation/MarkupDisarm.h"

#include "foundation/MarkupChars.h"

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

// Adds the event attributes of the tag from `open` to the ">" at `close`.
void AddEventAttributes(Text text, std::size_t open, std::size_t close,
                        std::vector<std::size_t>& at)
{
    for (std::size_t k = open + 1; k < close; ++k) {
        if (IsEventAttribute(text, k, close))
            at.push_back(k);
    }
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

void FindEventHandlers(std::wstring_view stretch, std::vector<std::size_t>& at)
{
    const std::size_t close = stretch.size() - 1;
    const std::size_t open = stretch.rfind(L'<', close);
    if (open != npos)
        AddEventAttributes(stretch, open, close, at);
}

// A meta tag without a refresh is passed over whole: a "<meta" inside it
// sees less of the same tag and so finds none either.
std::size_t FindMetaRefresh(std::wstring_view stretch)
{
    for (std::size_t open = stretch.find(L'<'); open != npos;
         open = FindNextChar(stretch, open + 1, L'<')) {
        if (stretch[open + 1] == L'<') // the stretch ends with ">", so this is in it
            continue;
        const std::size_t nameEnd = SkipMarkupSpaces(stretch, open + 1);
        if (MarkupLiteralAt(stretch, nameEnd, "meta"))
            return LastRefresh(stretch, nameEnd + 4, stretch.size() - 1);
    }
    return npos;
}
