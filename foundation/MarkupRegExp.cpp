/*
 * ReplaceInTags finds the cut with EndOfLastTag and hands it to ReplaceInPlace, which replaces
 * only in the prefix before the cut and appends the rest unchanged.
 */
#include "foundation/MarkupRegExp.h"

#include "foundation/CRegExpHelper.h"

namespace {

template <class CharT>
std::size_t EndOfLast(std::basic_string_view<CharT> text, CharT c)
{
    const std::size_t at = text.rfind(c);
    // Returns the position just past the last c, so "a>b" gives 2, and text with no c gives 0,
    // which is an empty region.
    return at == std::basic_string_view<CharT>::npos ? 0 : at + 1;
}

} // namespace

std::size_t EndOfLastTag(std::wstring_view text)
{
    return EndOfLast(text, L'>');
}

std::size_t EndOfLastTag(std::string_view bytes)
{
    return EndOfLast(bytes, '>');
}

bool ReplaceInPlace(std::wstring& text, std::wstring_view literal, std::wstring_view format,
                    std::size_t end)
{
    if (end >= text.size())
        return CRegExpHelper::ReplaceIn(literal, format, text); // no copy without a match
    const std::wstring_view whole = text;
    const std::wstring_view region = whole.substr(0, end);
    std::wstring result;
    if (!CRegExpHelper::Replace(literal, format, region, result))
        return false;
    // Region and tail are views into text, so the tail must be copied into result before text is
    // overwritten.
    result.append(whole.substr(region.size()));
    text = std::move(result);
    return true;
}

bool ReplaceInTags(std::wstring& text, std::wstring_view literal, std::wstring_view format)
{
    return ReplaceInPlace(text, literal, format, EndOfLastTag(text));
}
