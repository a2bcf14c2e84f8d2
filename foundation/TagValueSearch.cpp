#include "foundation/TagValueSearch.h"

#include "foundation/TagSearch.h"

namespace {

using Text = std::wstring_view;
constexpr std::size_t npos = Text::npos;
constexpr std::string_view kQuotes = "\"|'";
constexpr std::string_view kQuotesAndEnd = "\"|'>";

// A quote, at least one character, and a quote again: ="en-us".
std::optional<MarkupSpan> QuotedValue(Text text, std::size_t quote)
{
    if (!MarkupCharIn(text, quote, kQuotes))
        return std::nullopt;
    const std::size_t end = FindMarkupChar(text, quote + 1, kQuotesAndEnd);
    if (end == quote + 1 || !MarkupCharIn(text, end, kQuotes))
        return std::nullopt;
    return MarkupSpan{quote + 1, end};
}

std::optional<MarkupSpan> LangValue(Text text, std::size_t at)
{
    if (!MarkupLiteralAt(text, at, "lang"))
        return std::nullopt;
    at = SkipMarkupSpaces(text, at + 4);
    if (at >= text.size() || text[at] != L'=')
        return std::nullopt;
    return QuotedValue(text, at + 1);
}

std::optional<MarkupSpan> ContentValue(Text text, std::size_t at)
{
    if (!MarkupLiteralAt(text, at, "content="))
        return std::nullopt;
    return QuotedValue(text, at + 8);
}

bool EndsHref(Text text, std::size_t at)
{
    return IsMarkupSpace(text[at]) || MarkupCharIn(text, at, kQuotesAndEnd);
}

// href = "VALUE followed by a character that may end it. lastEnd is the
// last such character of the tag; a value after it would run off the end of
// the text, and so would every value before it that reaches that far.
std::optional<MarkupSpan> HrefValue(Text text, std::size_t at, std::size_t lastEnd)
{
    if (!MarkupLiteralAt(text, at, "href"))
        return std::nullopt;
    at = SkipMarkupSpaces(text, at + 4);
    if (at >= text.size() || text[at] != L'=')
        return std::nullopt;
    std::size_t value = at + 1;
    while (MarkupCharIn(text, value, kQuotes))
        ++value;
    if (lastEnd == npos || value >= lastEnd || EndsHref(text, value))
        return std::nullopt;
    std::size_t end = value;
    while (!EndsHref(text, end))
        ++end;
    return MarkupSpan{value, end};
}

std::optional<std::wstring_view> Piece(Text text, const std::optional<MarkupSpan>& span)
{
    if (!span)
        return std::nullopt;
    return text.substr(span->begin, span->end - span->begin);
}

} // namespace

std::optional<std::wstring_view> FindBaseHref(std::wstring_view page)
{
    return Piece(page, FindInTags(page, "base", true, [](Text t, std::size_t from, std::size_t to) {
        // The ">" ends every value when there is one; else the last space
        // or quote before the end of the text does.
        std::size_t lastEnd = to < t.size() ? to : npos;
        for (std::size_t k = to; lastEnd == npos && k > from;) {
            if (EndsHref(t, --k))
                lastEnd = k;
        }
        return LastValueIn(t, from, to,
                           [lastEnd](Text u, std::size_t at) { return HrefValue(u, at, lastEnd); });
    }));
}

std::optional<std::wstring_view> FindHtmlLang(std::wstring_view page)
{
    return Piece(page, FindInTags(page, "html", false, [](Text t, std::size_t from, std::size_t to) {
        return LastValueIn(t, from, to, LangValue);
    }));
}

std::optional<std::wstring_view> FindMetaContent(std::wstring_view page, std::string_view marker)
{
    const auto anchor = [marker](Text t, std::size_t at) {
        return MarkupLiteralAt(t, at, marker) ? at + marker.size() : npos;
    };
    return Piece(page, FindInTags(page, "meta", false, [&anchor](Text t, std::size_t from,
                                                                 std::size_t to) {
        return LastValueAfterAnchor(t, from, to, anchor, ContentValue);
    }));
}

std::optional<std::wstring_view> FindContentLanguageLine(std::wstring_view page)
{
    constexpr std::string_view marker = "content-language:";
    for (std::size_t at = 0; (at = FindMarkupLiteral(page, at, marker)) != npos; ++at) {
        const std::size_t space = at + marker.size();
        if (space < page.size() && IsMarkupSpace(page[space]))
            return page.substr(space + 1);
    }
    return std::nullopt;
}
