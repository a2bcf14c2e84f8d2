#include "foundation/CharsetSearch.h"

#include "foundation/TagSearch.h"

#include <cstdint>

namespace {

using Bytes = std::string_view;
constexpr std::size_t npos = std::string_view::npos;

// <meta ... content-type ... charset=VALUE
std::size_t ContentTypeAnchor(Bytes text, std::size_t at)
{
    return MarkupLiteralAt(text, at, "content-type") ? at + 12 : npos;
}
std::optional<MarkupSpan> ContentTypeCharset(Bytes text, std::size_t at)
{
    constexpr std::string_view stops = "\"|'>";
    if (!MarkupLiteralAt(text, at, "charset="))
        return std::nullopt;
    const std::size_t value = at + 8;
    if (value >= text.size() || MarkupCharIn(text, value, stops))
        return std::nullopt;
    return MarkupSpan{value, FindMarkupChar(text, value, stops)};
}

// <meta ... http-equiv = charset ... content = "VALUE
std::size_t HttpEquivAnchor(Bytes text, std::size_t at)
{
    if (!MarkupLiteralAt(text, at, "http-equiv"))
        return npos;
    at = SkipMarkupSpaces(text, at + 10);
    if (at >= text.size() || text[at] != '=')
        return npos;
    at = SkipMarkupSpaces(text, at + 1);
    return MarkupLiteralAt(text, at, "charset") ? at + 7 : npos;
}
std::optional<MarkupSpan> HttpEquivContent(Bytes text, std::size_t at)
{
    constexpr std::string_view stops = "\"|'>;";
    if (!MarkupLiteralAt(text, at, "content"))
        return std::nullopt;
    at = SkipMarkupSpaces(text, at + 7);
    if (at >= text.size() || text[at] != '=')
        return std::nullopt;
    const std::size_t afterSpaces = SkipMarkupSpaces(text, at + 1);
    std::size_t value = afterSpaces;
    while (MarkupCharIn(text, value, "\"|'"))
        ++value;
    if (value < text.size() && !MarkupCharIn(text, value, stops))
        return MarkupSpan{value, FindMarkupChar(text, value, stops)};
    // Nothing usable after the quotes: the expression then gives back the
    // last white space before them as the value.
    if (afterSpaces > at + 1)
        return MarkupSpan{afterSpaces - 1, afterSpaces};
    return std::nullopt;
}

// <meta charset = "VALUE
std::optional<MarkupSpan> Html5Charset(Bytes text, std::size_t at)
{
    if (!MarkupLiteralAt(text, at, "charset"))
        return std::nullopt;
    at = SkipMarkupSpaces(text, at + 7);
    if (at >= text.size() || text[at] != '=')
        return std::nullopt;
    at = SkipMarkupSpaces(text, at + 1);
    if (MarkupCharIn(text, at, "\"'"))
        at = SkipMarkupSpaces(text, at + 1);
    const auto ends = [&text](std::size_t k) {
        return IsMarkupSpace(text[k]) || MarkupCharIn(text, k, "\"'>;/");
    };
    if (at >= text.size() || ends(at))
        return std::nullopt;
    std::size_t end = at;
    while (end < text.size() && !ends(end))
        ++end;
    return MarkupSpan{at, end};
}

std::optional<MarkupSpan> FindCharsetSpan(Bytes page)
{
    if (auto found = FindInTags(page, "meta", false, [](Bytes t, std::size_t from, std::size_t to) {
            return LastValueAfterAnchor(t, from, to, ContentTypeAnchor, ContentTypeCharset);
        }))
        return found;
    if (auto found = FindInTags(page, "meta", false, [](Bytes t, std::size_t from, std::size_t to) {
            return LastValueAfterAnchor(t, from, to, HttpEquivAnchor, HttpEquivContent);
        }))
        return found;
    return FindInTags(page, "meta", true, [](Bytes t, std::size_t from, std::size_t to) {
        return FirstValueIn(t, from, to, Html5Charset);
    });
}

// The characters the library's "." leaves out, compared on 16 bits as the
// library compares them.
bool IsLineSeparator(wchar_t c)
{
    const auto low = static_cast<std::uint16_t>(c);
    return c == L'\n' || c == L'\r' || c == L'\f' || low == 0x2028 || low == 0x2029 || low == 0x85;
}

bool IsCharsetNameChar(wchar_t c)
{
    return c == L'-' || c == L'|' || platform::IsDigit(c) || platform::IsAlpha(c);
}

// The last "charset=" in [from, end of its line) followed by a name
// character, or npos; *lineEnd receives the end of the line.
std::size_t LastCharsetOnLine(std::wstring_view text, std::size_t from, std::size_t* lineEnd)
{
    std::size_t last = npos, at = from;
    for (; at < text.size() && !IsLineSeparator(text[at]); ++at) {
        if (MarkupLiteralAt(text, at, "charset=") && at + 8 < text.size() &&
            IsCharsetNameChar(text[at + 8]))
            last = at;
    }
    *lineEnd = at;
    return last;
}

} // namespace

std::optional<std::string_view> FindPageCharset(std::string_view page)
{
    const auto span = FindCharsetSpan(page);
    if (!span)
        return std::nullopt;
    return page.substr(span->begin, span->end - span->begin);
}

// "Content-Type[^;]+;.*charset=(name)": each Content-Type takes the first ";"
// after it, then the last charset on that line. Every Content-Type before
// that ";" would give the same, so the search goes on after it; the line's
// last charset is remembered for the next ";" on the same line.
std::optional<std::wstring_view> FindHeaderCharset(std::wstring_view headers)
{
    std::size_t lineEnd = npos, lastOnLine = npos;
    for (std::size_t pos = 0;;) {
        const std::size_t name = FindMarkupLiteral(headers, pos, "content-type");
        if (name == npos)
            return std::nullopt;
        const std::size_t semicolon = headers.find(L';', name + 12);
        if (semicolon == npos)
            return std::nullopt;
        pos = semicolon + 1;
        if (semicolon == name + 12)
            continue;
        if (lineEnd == npos || semicolon >= lineEnd)
            lastOnLine = LastCharsetOnLine(headers, semicolon + 1, &lineEnd);
        if (lastOnLine == npos || lastOnLine < semicolon)
            continue;
        const std::size_t value = lastOnLine + 8;
        std::size_t end = value;
        while (end < headers.size() && IsCharsetNameChar(headers[end]))
            ++end;
        return headers.substr(value, end - value);
    }
}
