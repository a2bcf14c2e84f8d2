#include "foundation/MarkupRegExp.h"

#include "foundation/CRegExpHelper.h"
#include "platform/Locale.h"

namespace {

template <class CharT>
std::size_t EndOfLast(std::basic_string_view<CharT> text, CharT c)
{
    const std::size_t at = text.rfind(c);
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

std::size_t EndOfLastClosingTag(std::wstring_view text, std::wstring_view name)
{
    const std::size_t lastGt = text.rfind(L'>');
    if (lastGt == std::wstring_view::npos)
        return 0;
    // Each "/" is looked at once, with the white space on either side of it.
    for (std::size_t slash = text.rfind(L'/', lastGt); slash != std::wstring_view::npos && slash > 0;
         slash = text.rfind(L'/', slash - 1)) {
        std::size_t open = slash;
        while (open > 0 && platform::IsSpace(text[open - 1]))
            --open;
        std::size_t at = slash + 1;
        while (at < lastGt && platform::IsSpace(text[at]))
            ++at;
        if (open == 0 || text[open - 1] != L'<' || at + name.size() > lastGt ||
            !platform::EqualsNoCase(text.substr(at, name.size()), name))
            continue;
        return text.find(L'>', at + name.size()) + 1;
    }
    return 0;
}

bool ReplaceInPlace(std::wstring& text, std::wstring_view literal, std::wstring_view format,
                    std::size_t end)
{
    const std::wstring_view whole = text;
    const std::wstring_view region = whole.substr(0, end);
    std::wstring result;
    if (!CRegExpHelper::Replace(literal, format, region, result))
        return false;
    result.append(whole.substr(region.size()));
    text = std::move(result);
    return true;
}

bool ReplaceInTags(std::wstring& text, std::wstring_view literal, std::wstring_view format)
{
    return ReplaceInPlace(text, literal, format, EndOfLastTag(text));
}
