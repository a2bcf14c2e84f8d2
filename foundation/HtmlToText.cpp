#include "foundation/HtmlToText.h"

#include "foundation/ElementRemoval.h"
#include "foundation/MarkupRegExp.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kLineBreak = L" \n";

// The tag expressions below look from each "<" no further than the next ">",
// which then ends a match; run up to the last ">" they stay linear. Scripts,
// styles and comments, whose matches run on to a closing tag, have scanners.

// Block-level tags, opening or closing, that end a line.
constexpr std::wstring_view kBlockTags =
    LR"re(/<\s*\/?\s*((br)|(hr)|(p)|(div)|(table)|(li)|(tr)|(ul)|(ol)|(d[d|l]?)|(h\d?))[^>]*>/is)re";
constexpr std::wstring_view kAnyTag = LR"re(/(<[^>]+>)/is)re";

// White space after a line break goes; then a run of one repeated white-space
// character becomes one.
void FoldWhiteSpace(std::wstring& text)
{
    ReplaceInPlace(text, LR"re(/(\n\s+)/is)re", L"\n");
    ReplaceInPlace(text, LR"re(/([\s|\n])\1+/is)re", L"$1");
}

// Characters that would end or change a bracket expression.
std::wstring EscapeForBracket(std::wstring_view letters)
{
    std::wstring out;
    for (wchar_t c : letters) {
        if (c == L'\\' || c == L']' || c == L'[' || c == L'^' || c == L'-')
            out.push_back(L'\\');
        out.push_back(c);
    }
    return out;
}

void RemoveTagsExcept(std::wstring& text, std::wstring_view letters)
{
    const std::wstring kept = EscapeForBracket(letters);
    ReplaceInTags(text, L"/(</[^" + kept + L"][^<>]*>)/is", L"");
    ReplaceInTags(text, L"/(<[^" + kept + L"|/][^<>]*>)/is", L"");
}

} // namespace

void CrLfToSpaces(std::wstring& text)
{
    text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
    std::replace(text.begin(), text.end(), L'\n', L' ');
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
    CrLfToSpaces(text);
    std::replace(text.begin(), text.end(), L'\t', L' ');
    RemoveScripts(text);
    RemoveCommentsAndStyles(text);
    ReplaceInPlace(text, LR"re(/(&nbsp;)/is)re", L" ");
    ReplaceInTags(text,
                  LR"re(/<\s*((br)|(hr)|(p)|(div)|(table)|(li)|(tr)|(ul)|(ol)|(d[d|l]?)|(h\d?))[^>]*>/is)re",
                  kLineBreak);
    ReplaceInTags(text, LR"re(/<\s*\/\s*((p)|(div)|(table)|(h\d?))[^>]*>/is)re", kLineBreak);
    ReplaceInTags(text, LR"re(/<\s*td[^>]*>/is)re", L" ");
    ReplaceInTags(text, kAnyTag, L"");
    FoldWhiteSpace(text);
}

void StripTagsExcept(std::wstring& text, std::wstring_view keptTagLetters)
{
    RemoveScripts(text);
    RemoveCommentsAndStyles(text);
    ReplaceInTags(text, kBlockTags, kLineBreak);
    if (keptTagLetters.empty())
        ReplaceInTags(text, kAnyTag, L"");
    else
        RemoveTagsExcept(text, keptTagLetters);
    FoldWhiteSpace(text);
}
