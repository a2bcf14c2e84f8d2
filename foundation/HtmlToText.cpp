#include "foundation/HtmlToText.h"

#include "foundation/ElementRemoval.h"
#include "foundation/MarkupChars.h"
#include "foundation/TagReplacement.h"

#include <algorithm>
#include <cwchar>

namespace {

using Text = std::wstring_view;
constexpr std::size_t npos = Text::npos;
constexpr std::wstring_view kLineBreak = L" \n";

// Each matcher below stands for one expression the text once went through;
// the tag names are prefixes, as they were there ("<p" takes "<pre>").

// True when a name of `names` begins at `at`, ignoring case.
template <std::size_t N> bool NameAt(Text text, std::size_t at, const std::string_view (&names)[N])
{
    // Most "<" of a hostile page are followed by no letter at all.
    if (at >= text.size())
        return false;
    const wchar_t first = text[at];
    const wchar_t lower = first | 0x20;
    if (first >= 0 && first < 0x80 && (lower < L'a' || lower > L'z'))
        return false;
    for (std::string_view name : names) {
        if (MarkupLiteralAt(text, at, name))
            return true;
    }
    return false;
}

// "<", white space, optionally "/" and white space (slash: required, or
// allowed), then a name; the tag runs to the next ">".
enum class Slash
{
    None,
    Optional,
    Required
};
template <std::size_t N>
std::size_t NamedTag(Text text, std::size_t open, Slash slash, const std::string_view (&names)[N])
{
    std::size_t at = SkipMarkupSpaces(text, open + 1);
    if (slash != Slash::None && at < text.size() && text[at] == L'/')
        at = SkipMarkupSpaces(text, at + 1);
    else if (slash == Slash::Required)
        return npos;
    return NameAt(text, at, names) ? PastNextGreater(text, at) : npos;
}

// br, hr, p, div, table, li, tr, ul, ol, d[d|l]?, h\d? as prefixes.
constexpr std::string_view kBlockNames[] = {"br", "p", "table", "li", "tr", "ul", "ol", "d", "h"};
constexpr std::string_view kClosingBlockNames[] = {"p", "div", "table", "h"};
constexpr std::string_view kCellNames[] = {"td"};

// The matchers are lambdas, so that each replacement compiles its own loop.

constexpr auto BlockStart = [](Text text, std::size_t open) {
    return NamedTag(text, open, Slash::None, kBlockNames);
};
constexpr auto BlockStartOrEnd = [](Text text, std::size_t open) {
    return NamedTag(text, open, Slash::Optional, kBlockNames);
};
constexpr auto BlockEnd = [](Text text, std::size_t open) {
    return NamedTag(text, open, Slash::Required, kClosingBlockNames);
};
constexpr auto CellStart = [](Text text, std::size_t open) {
    return NamedTag(text, open, Slash::None, kCellNames);
};
// "<", at least one character, ">".
constexpr auto AnyTag = [](Text text, std::size_t open) {
    return open + 1 < text.size() && text[open + 1] != L'>' ? PastNextGreater(text, open + 1)
                                                            : npos;
};

// True when c is one of letters, ignoring case.
bool IsKeptLetter(wchar_t c, Text letters)
{
    const wchar_t folded = FoldMarkupCase(c);
    for (wchar_t letter : letters) {
        if (FoldMarkupCase(letter) == folded)
            return true;
    }
    return false;
}
// "</", a character not kept, then no "<" up to the ">".
std::size_t UnkeptClosingTag(Text text, std::size_t open, Text letters)
{
    if (open + 2 >= text.size() || text[open + 1] != L'/' || IsKeptLetter(text[open + 2], letters))
        return npos;
    return PastGreaterBeforeLess(text, open + 3);
}
// "<", a character neither kept nor "|" nor "/", then no "<" up to the ">".
std::size_t UnkeptOpeningTag(Text text, std::size_t open, Text letters)
{
    const wchar_t c = text[open + 1];
    if (c == L'|' || c == L'/' || IsKeptLetter(c, letters))
        return npos;
    return PastGreaterBeforeLess(text, open + 2);
}

// The next "&nbsp;" (ignoring case) from `from` on, or npos.
std::size_t FindNonBreakingSpace(Text text, std::size_t from)
{
    for (std::size_t at = from; (at = text.find(L'&', at)) != npos; ++at) {
        if (MarkupLiteralAt(text, at, "&nbsp;"))
            return at;
    }
    return npos;
}

// Every "&nbsp;", ignoring case, becomes a space.
void ReplaceNonBreakingSpaces(std::wstring& text)
{
    // Nothing moves before the first one; the stretches between them move
    // whole.
    std::size_t at = FindNonBreakingSpace(text, 0);
    if (at == npos)
        return;
    wchar_t* const data = text.data();
    std::size_t kept = at;
    while (at != npos) {
        data[kept++] = L' ';
        const std::size_t from = at + 6;
        at = FindNonBreakingSpace(text, from);
        const std::size_t end = at == npos ? text.size() : at;
        std::wmemmove(data + kept, data + from, end - from);
        kept += end - from;
    }
    text.resize(kept);
}

// In place, in one pass: every CR goes, every LF and every `alsoSpace`
// becomes a space.
void LineBreaksToSpaces(std::wstring& text, wchar_t alsoSpace)
{
    // Before the first CR nothing moves: a plain loop the compiler widens.
    const std::size_t firstCr = std::min(text.find(L'\r'), text.size());
    wchar_t* const data = text.data();
    for (std::size_t at = 0; at < firstCr; ++at) {
        const wchar_t c = data[at];
        data[at] = c == L'\n' || c == alsoSpace ? L' ' : c;
    }
    std::size_t kept = firstCr;
    for (std::size_t at = firstCr; at < text.size(); ++at) {
        const wchar_t c = data[at];
        if (c != L'\r')
            data[kept++] = c == L'\n' || c == alsoSpace ? L' ' : c;
    }
    text.resize(kept);
}

} // namespace

void CrLfToSpaces(std::wstring& text)
{
    LineBreaksToSpaces(text, L'\n');
}

void RemoveScripts(std::wstring& text)
{
    RemoveElements(text, "script");
}

void RemoveCommentsAndStyles(std::wstring& text)
{
    RemoveComments(text);
    RemoveElements(text, "style");
}

void HtmlToText(std::wstring& text)
{
    LineBreaksToSpaces(text, L'\t');
    RemoveScripts(text);
    RemoveCommentsAndStyles(text);
    ReplaceNonBreakingSpaces(text);
    ReplaceTags(text, BlockStart, kLineBreak);
    ReplaceTags(text, BlockEnd, kLineBreak);
    ReplaceTags(text, CellStart, L" ");
    ReplaceTags(text, AnyTag, L"");
    FoldWhiteSpace(text);
}

void StripTagsExcept(std::wstring& text, std::wstring_view keptTagLetters)
{
    RemoveScripts(text);
    RemoveCommentsAndStyles(text);
    ReplaceTags(text, BlockStartOrEnd, kLineBreak);
    if (keptTagLetters.empty()) {
        ReplaceTags(text, AnyTag, L"");
    } else {
        const auto letters = keptTagLetters;
        ReplaceTags(
            text,
            [letters](Text in, std::size_t open) { return UnkeptClosingTag(in, open, letters); },
            L"");
        ReplaceTags(
            text,
            [letters](Text in, std::size_t open) { return UnkeptOpeningTag(in, open, letters); },
            L"");
    }
    FoldWhiteSpace(text);
}
