#include "foundation/TagReplacement.h"

#include "foundation/MarkupChars.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::wstring_view::npos;

// A character whose repeated runs fold to one: white space or "|".
bool IsFoldable(wchar_t c)
{
    return c == L'|' || IsMarkupSpace(c);
}

} // namespace

std::size_t PastNextGreater(std::wstring_view text, std::size_t from)
{
    // Most tags end within a few characters: those are read here, without a
    // library call.
    const std::size_t near = std::min(text.size(), from + 16);
    for (std::size_t at = from; at < near; ++at) {
        if (text[at] == L'>')
            return at + 1;
    }
    const std::size_t at = text.find(L'>', near);
    return at == npos ? npos : at + 1;
}

std::size_t PastGreaterBeforeLess(std::wstring_view text, std::size_t from)
{
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == L'>')
            return at + 1;
        if (text[at] == L'<')
            return npos;
    }
    return npos;
}

void FoldWhiteSpace(std::wstring& text)
{
    // A line break swallows the white space after it; of what is left, a run
    // of one repeated white-space character is written once. One pass, in
    // place.
    std::size_t kept = 0;
    const std::size_t size = text.size();
    wchar_t previous = 0;
    for (std::size_t at = 0; at < size;) {
        const wchar_t c = text[at++];
        if (kept == 0 || c != previous || !IsFoldable(c))
            text[kept++] = c;
        previous = c;
        if (c == L'\n')
            while (at < size && IsMarkupSpace(text[at]))
                ++at;
    }
    text.resize(kept);
}
