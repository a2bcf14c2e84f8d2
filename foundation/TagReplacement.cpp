#include "foundation/TagReplacement.h"

#include "foundation/MarkupChars.h"

#include <algorithm>
#include <cwchar>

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
    const std::size_t at = text.find(L'>', from);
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

void ReplaceTags(std::wstring& text, TagMatcher match, std::wstring_view with, const void* context)
{
    const std::wstring_view in = text;
    // No match can start after the last ">": every one ends at a ">".
    const std::size_t last = in.rfind(L'>');
    if (last == npos)
        return;
    // In place: a tag is never shorter than its replacement, so what is
    // written stays behind what is still read.
    wchar_t* const out = text.data();
    std::size_t written = 0, copied = 0;
    for (std::size_t open = in.find(L'<'); open != npos && open < last;
         open = in.find(L'<', open)) {
        const std::size_t end = match(in, open, context);
        if (end == npos) {
            ++open;
            continue;
        }
        std::wmemmove(out + written, in.data() + copied, open - copied);
        written += open - copied;
        const std::size_t put = std::min(with.size(), end - open);
        std::wmemcpy(out + written, with.data(), put);
        written += put;
        copied = open = end;
    }
    if (copied == 0)
        return;
    std::wmemmove(out + written, in.data() + copied, in.size() - copied);
    written += in.size() - copied;
    text.resize(written);
}

void FoldWhiteSpace(std::wstring& text)
{
    // A line break swallows the white space after it; then a run of one
    // repeated white-space character is written once. Both in place.
    std::size_t kept = 0;
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const wchar_t c = text[at++];
        text[kept++] = c;
        if (c == L'\n')
            while (at < size && IsMarkupSpace(text[at]))
                ++at;
    }
    text.resize(kept);
    kept = 0;
    wchar_t previous = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (at == 0 || c != previous || !IsFoldable(c))
            text[kept++] = c;
        previous = c;
    }
    text.resize(kept);
}
