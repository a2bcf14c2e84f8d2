#pragma once
// The texts a page offers to keyword formulas, made once per page and shared
// by all formulas tested on it, each only when first asked for. The page and
// its URL are lower-cased character by character, so every scope is lower
// case and keeps the page's positions.
//   TITLE: every <title>...</title> element, META: every meta tag, each list
//   joined by a line feed; HEAD: from the first head tag to the end of the
//   last closing head tag after it; BODY: from the first tag whose text holds
//   "body" to the end of the last closing body tag after it (empty without
//   one); DOCUMENT: the whole page; URL: the URL.
// One thread at a time; the texts given must outlive the object.
#include <optional>
#include <string>
#include <string_view>

class DocumentScopes
{
public:
    DocumentScopes(std::wstring_view text, std::wstring_view url) : m_text(text), m_url(url) {}

    // The lower-case text of a scope; empty for an unknown one. Valid while
    // this object lives.
    std::wstring_view Text(int scope);

private:
    const std::wstring& Lower();
    std::wstring_view Head();
    std::wstring_view Body();
    std::wstring JoinedMatches(const wchar_t* literal);

    std::wstring_view m_text;
    std::wstring_view m_url;
    std::optional<std::wstring> m_lower;
    std::optional<std::wstring> m_lowerUrl;
    std::optional<std::wstring> m_title;
    std::optional<std::wstring> m_meta;
    std::optional<std::wstring_view> m_head;
    std::optional<std::wstring_view> m_body;
};
