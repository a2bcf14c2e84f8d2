#include "foundation/PageText.h"

#include "foundation/CharsetNames.h"
#include "foundation/CharsetSearch.h"
#include "foundation/MarkupChars.h"
#include "foundation/MarkupRegExp.h"
#include "foundation/PageNeutraliser.h"
#include "foundation/TagValueSearch.h"
#include "foundation/TextCodec.h"
#include "platform/CodePages.h"

#include <optional>

namespace {

// Longer language values are not language tags.
constexpr std::size_t kMaxLanguageLength = 5;

// The character-set name the page or the headers give, or an empty text. An
// element counts only when a ">" follows it somewhere in the page.
std::wstring FindCharsetName(std::string_view page, std::wstring_view responseHeaders)
{
    // A byte-order mark names the encoding before anything the page or the
    // server says.
    if (page.starts_with("\xEF\xBB\xBF"))
        return L"utf-8";
    if (page.starts_with("\xFF\xFE"))
        return L"utf-16le";
    if (const auto name = FindPageCharset(page.substr(0, EndOfLastTag(page))))
        return FromUtf8(*name);
    if (const auto name = FindHeaderCharset(responseHeaders))
        return std::wstring(*name);
    return {};
}

// A candidate trimmed of white space, when it is short enough to be a
// language tag.
std::optional<std::wstring_view> LanguageTag(std::optional<std::wstring_view> candidate)
{
    if (!candidate)
        return std::nullopt;
    std::wstring_view value = *candidate;
    while (!value.empty() && IsMarkupSpace(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && IsMarkupSpace(value.back()))
        value.remove_suffix(1);
    if (value.empty() || value.size() > kMaxLanguageLength)
        return std::nullopt;
    return value;
}

} // namespace

std::wstring DecodePageText(std::string_view page, std::uint32_t& codePage,
                            std::wstring_view responseHeaders, bool neutralise)
{
    codePage = 0;
    if (page.empty())
        return {};
    const std::wstring charset = FindCharsetName(page, responseHeaders);
    if (!charset.empty())
        codePage = FindCharsetCodePage(charset);
    std::wstring text;
    if (!platform::DecodeBytes(codePage, page, text))
        text = platform::DecodeBytes(platform::kCodePageAnsi, page);
    if (text.starts_with(L'\uFEFF'))
        text.erase(0, 1);
    if (neutralise)
        NeutralisePage(text);
    return text;
}

std::wstring GetBaseHref(std::wstring_view page)
{
    const auto href = FindBaseHref(page.substr(0, EndOfLastTag(page)));
    return href ? std::wstring(*href) : std::wstring();
}

// The html element's lang, a content-language meta element, a header line
// copied into the page, an ms.locale meta element: the first of them that
// gives a language tag. Elements count only when a ">" follows them.
std::wstring DetectPageLanguage(std::wstring_view page)
{
    const std::wstring_view tags = page.substr(0, EndOfLastTag(page));
    std::optional<std::wstring_view> language = LanguageTag(FindHtmlLang(tags));
    if (!language)
        language = LanguageTag(FindMetaContent(tags, "content-language"));
    if (!language)
        language = LanguageTag(FindContentLanguageLine(page));
    if (!language)
        language = LanguageTag(FindMetaContent(tags, "ms.locale"));
    return language ? platform::ToLower(*language) : L"--";
}
