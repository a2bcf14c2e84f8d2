#pragma once
// The regular-expression forms of the page-text functions, run through the
// regex helper exactly as the program once ran them. They are the reference
// the hand-written scanners are compared with: same input, same result. Slow
// on hostile pages; feed them small ones only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace markup_reference {

void RemoveScripts(std::wstring& text);
void RemoveCommentsAndStyles(std::wstring& text);
void HtmlToText(std::wstring& text);
void StripTagsExcept(std::wstring& text, std::wstring_view keptTagLetters);
void NeutralisePage(std::wstring& text);
std::wstring GetBaseHref(std::wstring_view page);
std::wstring DetectPageLanguage(std::wstring_view page);

// The page's bytes as text, the code page chosen by the expressions.
std::wstring DecodePageText(std::string_view page, std::uint32_t& codePage,
                            std::wstring_view responseHeaders, bool neutralise);

// Group 1 of the first page expression that matches up to the page's last
// ">", else of the header expression; false when none matches.
bool FindPageCharset(std::string_view page, std::string& name);
bool FindHeaderCharset(std::wstring_view headers, std::wstring& name);

// Group 1 of the tag expressions behind the language and base searches, on
// the text as given; false when there is no match.
enum class TagValue
{
    BaseHref,
    HtmlLang,
    ContentLanguageMeta,
    ContentLanguageLine,
    MsLocaleMeta
};
bool FindTagValue(TagValue which, std::wstring_view text, std::wstring& value);

} // namespace markup_reference
