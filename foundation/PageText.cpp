#include "foundation/PageText.h"

#include "foundation/CRegExpHelper.h"
#include "foundation/CharsetNames.h"
#include "foundation/MarkupRegExp.h"
#include "foundation/PageNeutraliser.h"
#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "platform/Locale.h"

#include <vector>

namespace {

// Where pages name their character set, most specific first. The last one is
// the HTML5 form (<meta charset="utf-8">) that most pages use today.
constexpr std::string_view kPageCharsetExpressions[] = {
    R"re(/<\s{0,}meta[^>]+content-type[^>]+charset=([^"|'|>]+)/is)re",
    R"re(/<\s*meta[^>]+http-equiv\s*=\s*charset[^>]+content\s*=\s*["|']*([^"|'|>|;]+)/is)re",
    R"re(/<\s*meta\s[^>]*?charset\s*=\s*["']?\s*([^"'>;\s/]+)/is)re",
};
constexpr std::wstring_view kHeaderCharsetExpression =
    LR"re(/Content-Type[^;]+;.*charset=([[:alpha:]\-|[:digit:]]+)/i)re";

// Longer language values are not language tags.
constexpr std::size_t kMaxLanguageLength = 5;
struct LanguageExpression
{
    std::wstring_view literal;
    bool inTags; // an element counts only when a ">" follows it somewhere
};
constexpr LanguageExpression kLanguageExpressions[] = {
    {LR"re(/<\s*html[^>]+lang\s*=["|']([^"|'>]+)["|']/is)re", true},
    {LR"re(/<\s*meta[^>]+content-language[^>]+content=["|']([^"|'|>]+)["|']/is)re", true},
    {LR"re(/content-language:\s(.*)/is)re", false},
    {LR"re(/<\s*meta[^>]+ms\.locale[^>]+content=["|']([^"|'|>]+)["|']/is)re", true},
};

// The character-set name the page or the headers give, or an empty text. The
// page is searched up to its last ">" only, which keeps the search linear.
std::wstring FindCharsetName(std::string_view page, std::wstring_view responseHeaders)
{
    const std::string_view tags = page.substr(0, EndOfLastTag(page));
    std::vector<std::string> groups;
    for (std::string_view expression : kPageCharsetExpressions) {
        if (RegExpSearch(expression, tags, &groups) && groups.size() > 1)
            return FromUtf8(groups[1]);
    }
    std::vector<std::wstring> wideGroups;
    if (!responseHeaders.empty() &&
        CRegExpHelper::Search(kHeaderCharsetExpression, responseHeaders, &wideGroups) &&
        wideGroups.size() > 1)
        return wideGroups[1];
    return {};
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
    if (neutralise)
        NeutralisePage(text);
    return text;
}

std::wstring GetBaseHref(std::wstring_view page)
{
    // "[^>]*" before href: the element usually starts "<base href".
    std::vector<std::wstring> groups;
    if (CRegExpHelper::Search(LR"re(/<\s*base\s[^>]*href\s*=["|']{0,}([^"|'|>|\s]+)["|'|>|\s]/is)re",
                              page.substr(0, EndOfLastTag(page)), &groups) &&
        groups.size() > 1)
        return groups[1];
    return {};
}

std::wstring DetectPageLanguage(std::wstring_view page)
{
    const std::wstring_view tags = page.substr(0, EndOfLastTag(page));
    std::vector<std::wstring> groups;
    for (const auto& expression : kLanguageExpressions) {
        if (!CRegExpHelper::Search(expression.literal, expression.inTags ? tags : page, &groups) ||
            groups.size() < 2)
            continue;
        std::wstring language = platform::Trim(groups[1]);
        if (!language.empty() && language.size() <= kMaxLanguageLength)
            return platform::ToLower(language);
    }
    return L"--";
}
