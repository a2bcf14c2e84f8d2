/*
 * Implements the reference functions as fixed chains of expression replacements and searches,
 * written in /pattern/flags form and handed to ReplaceInPlace, CRegExpHelper::Search and
 * RegExpSearch. Later steps see the output of earlier ones, so the order inside each function is
 * part of its result. DecodePageText joins the charset searches to decoding.
 */
#include "tests/support/MarkupReference.h"

#include "foundation/CRegExpHelper.h"
#include "foundation/CharsetNames.h"
#include "foundation/MarkupDisarm.h"
#include "foundation/MarkupRegExp.h"
#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "platform/Locale.h"

namespace markup_reference {
namespace {

constexpr std::wstring_view kLineBreak = L" \n";
constexpr std::wstring_view kAnyTag = LR"re(/(<[^>]+>)/is)re";

void Replace(std::wstring& text, std::wstring_view literal, std::wstring_view format)
{
    ReplaceInPlace(text, literal, format);
}

void FoldWhiteSpace(std::wstring& text)
{
    Replace(text, LR"re(/(\n\s+)/is)re", L"\n");
    // Each newline loses the white space after it; then a run of one repeated white-space or '|'
    // character shrinks to one through the backreference: "a   b" gives "a b", while a space
    // followed by a tab stays.
    Replace(text, LR"re(/([\s|\n])\1+/is)re", L"$1");
}

std::wstring EscapeForBracket(std::wstring_view letters)
{
    std::wstring out;
    for (wchar_t c : letters) {
        // Escapes the characters that are special in a bracket class: "ab-" gives "ab\-".
        if (c == L'\\' || c == L']' || c == L'[' || c == L'^' || c == L'-')
            out.push_back(L'\\');
        out.push_back(c);
    }
    return out;
}

bool Group1(std::wstring_view literal, std::wstring_view text, std::wstring& value)
{
    std::vector<std::wstring> groups;
    if (!CRegExpHelper::Search(literal, text, &groups) || groups.size() < 2)
        return false;
    value = groups[1];
    return true;
}

// Every tag's event-handler attributes get a "d" before their names.
void DisarmEventHandlers(std::wstring& text)
{
    std::vector<std::size_t> at;
    std::wstring out;
    std::size_t from = 0;
    for (std::size_t close; (close = text.find(L'>', from)) != std::wstring::npos;
         from = close + 1) {
        // Each stretch runs up to and including the next '>'; FindEventHandlers gives positions
        // inside it, which must ascend, and a "d" goes in before each. Text after the last '>' is
        // copied unchanged.
        const std::wstring_view stretch = std::wstring_view(text).substr(from, close + 1 - from);
        at.clear();
        FindEventHandlers(stretch, at);
        std::size_t copied = 0;
        for (std::size_t k : at) {
            out.append(stretch.substr(copied, k - copied));
            out.push_back(L'd');
            copied = k;
        }
        out.append(stretch.substr(copied));
    }
    out.append(text, from);
    text = std::move(out);
}

} // namespace

void RemoveScripts(std::wstring& text)
{
    // The backreference requires a closing script tag, and the lazy body takes each element on its
    // own; a script that is never closed stays.
    Replace(text, LR"re(/<\s*(script)[^>]*>(.*?)<\s*/\s*\1[^>]*>/is)re", L" ");
}

void RemoveCommentsAndStyles(std::wstring& text)
{
    Replace(text, LR"re(/<!--.*?-->/is)re", L" ");
    Replace(text, LR"re(/<\s*(style)[^>]*>(.*?)<\s*/\s*\1[^>]*>/is)re", L" ");
}

void HtmlToText(std::wstring& text)
{
    // CR goes first and LF and tab become spaces, so the result's only line breaks come from the
    // tag rules; scripts, comments and styles go before any tag becomes a break.
    Replace(text, L"/\\r/", L"");
    Replace(text, L"/[\\n\\t]/", L" ");
    RemoveScripts(text);
    RemoveCommentsAndStyles(text);
    Replace(text, LR"re(/(&nbsp;)/is)re", L" ");
    Replace(text,
            LR"re(/<\s*((br)|(hr)|(p)|(div)|(table)|(li)|(tr)|(ul)|(ol)|(d[d|l]?)|(h\d?))[^>]*>/is)re",
            kLineBreak);
    Replace(text, LR"re(/<\s*\/\s*((p)|(div)|(table)|(h\d?))[^>]*>/is)re", kLineBreak);
    Replace(text, LR"re(/<\s*td[^>]*>/is)re", L" ");
    Replace(text, kAnyTag, L"");
    FoldWhiteSpace(text);
}

void StripTagsExcept(std::wstring& text, std::wstring_view keptTagLetters)
{
    RemoveScripts(text);
    RemoveCommentsAndStyles(text);
    Replace(text,
            LR"re(/<\s*\/?\s*((br)|(hr)|(p)|(div)|(table)|(li)|(tr)|(ul)|(ol)|(d[d|l]?)|(h\d?))[^>]*>/is)re",
            kLineBreak);
    if (keptTagLetters.empty()) {
        Replace(text, kAnyTag, L"");
    } else {
        const std::wstring kept = EscapeForBracket(keptTagLetters);
        // Closing tags go unless the letter after "</" is kept; the next rule removes opening tags
        // unless their first character is kept, '|' or '/'. With "b" kept, "<b>x</b><i>y</i>"
        // gives "<b>x</b>y".
        Replace(text, L"/(</[^" + kept + L"][^<>]*>)/is", L"");
        Replace(text, L"/(<[^" + kept + L"|/][^<>]*>)/is", L"");
    }
    FoldWhiteSpace(text);
}

void NeutralisePage(std::wstring& text)
{
    Replace(text, LR"re(/<style[^>]*>/is)re", L"<comment name=style> ");
    Replace(text, LR"re(/<\/style[^>]*>/is)re", L"</comment>");
    Replace(text, LR"re(/<\s{0,}(link)([^>]*)>/is)re", L"<was been external link $2>");
    Replace(text, LR"re(/<(script)[^>]*>/is)re", L"<comment name=script>");
    Replace(text, LR"re(/<\/(script)[^>]*>/is)re", L"</comment>");
    Replace(text, LR"re(/<(java)[^>]*>/is)re", L"<comment name=java>");
    Replace(text, LR"re(/<\/(java)[^>]*>/is)re", L"</comment>");
    Replace(text, LR"re(/javascript:/is)re", L"djavascript:");
    DisarmEventHandlers(text);
    // Runs on text the earlier rules have already rewritten; the greedy group puts the "d" before
    // the last "refresh" in a meta tag, so http-equiv=refresh becomes http-equiv=drefresh.
    Replace(text, LR"re(/(<\s{0,}meta[^>]+)refresh([^>]+>)/is)re", L"$1drefresh$2");
}

bool FindTagValue(TagValue which, std::wstring_view text, std::wstring& value)
{
    switch (which) {
    case TagValue::BaseHref:
        return Group1(LR"re(/<\s*base\s[^>]*href\s*=["|']{0,}([^"|'|>|\s]+)["|'|>|\s]/is)re",
                      text, value);
    case TagValue::HtmlLang:
        return Group1(LR"re(/<\s*html[^>]+lang\s*=["|']([^"|'>]+)["|']/is)re", text, value);
    case TagValue::ContentLanguageMeta:
        return Group1(
            LR"re(/<\s*meta[^>]+content-language[^>]+content=["|']([^"|'|>]+)["|']/is)re", text,
            value);
    case TagValue::ContentLanguageLine:
        return Group1(LR"re(/content-language:\s(.*)/is)re", text, value);
    case TagValue::MsLocaleMeta:
        return Group1(LR"re(/<\s*meta[^>]+ms\.locale[^>]+content=["|']([^"|'|>]+)["|']/is)re",
                      text, value);
    }
    return false;
}

std::wstring GetBaseHref(std::wstring_view page)
{
    std::wstring href;
    FindTagValue(TagValue::BaseHref, page.substr(0, EndOfLastTag(page)), href);
    return href;
}

std::wstring DetectPageLanguage(std::wstring_view page)
{
    const std::wstring_view tags = page.substr(0, EndOfLastTag(page));
    const struct
    {
        TagValue which;
        bool inTags;
    } steps[] = {
        {TagValue::HtmlLang, true},
        {TagValue::ContentLanguageMeta, true},
        {TagValue::ContentLanguageLine, false},
        {TagValue::MsLocaleMeta, true},
    };
    for (const auto& step : steps) {
        std::wstring value;
        // Steps run in priority order; only the content-language line is searched in the whole
        // page. A value of one to five characters after Trim is returned through ToLower;
        // "english", seven characters, falls through to the next step.
        if (!FindTagValue(step.which, step.inTags ? tags : page, value))
            continue;
        const std::wstring language = platform::Trim(value);
        if (!language.empty() && language.size() <= 5)
            return platform::ToLower(language);
    }
    return L"--";
}

bool FindPageCharset(std::string_view page, std::string& name)
{
    constexpr std::string_view expressions[] = {
        R"re(/<\s{0,}meta[^>]+content-type[^>]+charset=([^"|'|>]+)/is)re",
        R"re(/<\s*meta[^>]+http-equiv\s*=\s*charset[^>]+content\s*=\s*["|']*([^"|'|>|;]+)/is)re",
        R"re(/<\s*meta\s[^>]*?charset\s*=\s*["']?\s*([^"'>;\s/]+)/is)re",
    };
    const std::string_view tags = page.substr(0, EndOfLastTag(page));
    std::vector<std::string> groups;
    // The first match wins: <meta charset="utf-8"> is missed by the first two expressions, which
    // need content-type or http-equiv, and the third gives utf-8.
    for (std::string_view expression : expressions) {
        if (RegExpSearch(expression, tags, &groups) && groups.size() > 1) {
            name = groups[1];
            return true;
        }
    }
    return false;
}

bool FindHeaderCharset(std::wstring_view headers, std::wstring& name)
{
    // The charset must follow a ';' that comes after Content-Type: "Content-Type: text/html;
    // charset=ISO-8859-1" gives ISO-8859-1.
    return !headers.empty() &&
           Group1(LR"re(/Content-Type[^;]+;.*charset=([[:alpha:]\-|[:digit:]]+)/i)re", headers,
                  name);
}

std::wstring DecodePageText(std::string_view page, std::uint32_t& codePage,
                            std::wstring_view responseHeaders, bool neutralise)
{
    codePage = 0;
    if (page.empty())
        return {};
    std::string pageName;
    std::wstring name;
    if (FindPageCharset(page, pageName))
        name = FromUtf8(pageName);
    else
        FindHeaderCharset(responseHeaders, name);
    if (!name.empty())
        codePage = FindCharsetCodePage(name);
    std::wstring text;
    // On a failed decode the ANSI code page is used, yet codePage still reports the chosen one,
    // which is 0 when no name was found.
    if (!platform::DecodeBytes(codePage, page, text))
        text = platform::DecodeBytes(platform::kCodePageAnsi, page);
    if (neutralise)
        NeutralisePage(text);
    return text;
}

} // namespace markup_reference
