#include "foundation/ElementRemoval.h"

#include "foundation/CharSetMask.h"
#include "foundation/MarkupChars.h"

#include <cwchar>

namespace {

using Text = std::wstring_view;
constexpr std::size_t npos = Text::npos;

// True when the character after a "<" may begin "\s*first": most cannot,
// and a page of "<<<<" asks for each of them.
bool MayFollowLess(Text text, std::size_t at, char first)
{
    if (at >= text.size())
        return false;
    const wchar_t c = text[at];
    return c < 0 || c >= 0x80 || FoldMarkupCase(c) == static_cast<wchar_t>(first) ||
           IsMarkupSpace(c);
}

// Where "<\s*name" (with slash, "<\s*/\s*name") ends when it starts at `at`,
// or npos.
std::size_t TagNameEnd(Text text, std::size_t at, std::string_view name, bool slash)
{
    if (text[at] != L'<' || !MayFollowLess(text, at + 1, slash ? '/' : name[0]))
        return npos;
    at = SkipMarkupSpaces(text, at + 1);
    if (slash) {
        if (at >= text.size() || text[at] != L'/')
            return npos;
        at = SkipMarkupSpaces(text, at + 1);
    }
    return MarkupLiteralAt(text, at, name) ? at + name.size() : npos;
}

// Just past the ">" that ends the first closing tag from `from` on; npos
// when there is none, or when it has no ">" (then no later one has either).
std::size_t EndOfClosingTag(Text text, CharWalker<wchar_t>& less, std::size_t from,
                            std::string_view name)
{
    for (std::size_t open; (open = less.Next(from)) != npos; from = open + 1) {
        const std::size_t nameEnd = TagNameEnd(text, open, name, true);
        if (nameEnd == npos)
            continue;
        const std::size_t close = text.find(L'>', nameEnd);
        return close == npos ? npos : close + 1;
    }
    return npos;
}

// Replaces [begin, end) spans found by next(text, less, from, begin, end)
// with one space each, left to right; next returns false when there are no
// more; less walks the text's "<". In place: a span is never empty, so what
// is written stays behind what is read.
template <class Next> void ReplaceSpans(std::wstring& text, Next next)
{
    const Text in = text;
    CharWalker<wchar_t> less(in, L'<');
    wchar_t* const out = text.data();
    std::size_t written = 0, copied = 0, begin = 0, end = 0;
    while (next(in, less, copied, begin, end)) {
        std::wmemmove(out + written, in.data() + copied, begin - copied);
        written += begin - copied;
        out[written++] = L' ';
        copied = end;
    }
    if (copied == 0)
        return;
    std::wmemmove(out + written, in.data() + copied, in.size() - copied);
    text.resize(written + in.size() - copied);
}

} // namespace

void RemoveElements(std::wstring& text, std::string_view name)
{
    // An opening tag whose element never ends ends the search: every later
    // opening tag would find the same closing tags, or fewer.
    ReplaceSpans(text, [name](Text in, CharWalker<wchar_t>& less, std::size_t from,
                              std::size_t& begin, std::size_t& end) {
        for (std::size_t open; (open = less.Next(from)) != npos; from = open + 1) {
            const std::size_t nameEnd = TagNameEnd(in, open, name, false);
            if (nameEnd == npos)
                continue;
            const std::size_t close = in.find(L'>', nameEnd);
            if (close == npos)
                return false;
            end = EndOfClosingTag(in, less, close + 1, name);
            begin = open;
            return end != npos;
        }
        return false;
    });
}

void RemoveComments(std::wstring& text)
{
    ReplaceSpans(text, [](Text in, CharWalker<wchar_t>& less, std::size_t from,
                          std::size_t& begin, std::size_t& end) {
        for (begin = less.Next(from); begin != npos; begin = less.Next(begin + 1)) {
            if (begin + 3 < in.size() && in[begin + 1] == L'!' && in[begin + 2] == L'-' &&
                in[begin + 3] == L'-')
                break;
        }
        if (begin == npos)
            return false;
        end = in.find(L"-->", begin + 4);
        if (end == npos)
            return false;
        end += 3;
        return true;
    });
}
