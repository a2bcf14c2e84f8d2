#pragma once
// One decoded page as the parsers of a run see it: its text, and what every
// scheme would otherwise work out again from it, worked out on first need and
// then kept (the link base, and whether the matcher takes the text as it is).
// The parsing worker makes one per page and hands it to each parser in turn.
// Lives on that worker's stack; one thread. The text and the URL are the
// caller's and must outlive it.
#include <optional>
#include <string>

class PageToParse
{
public:
    PageToParse(const std::wstring& text, const std::wstring& url) : m_text(text), m_url(url) {}
    PageToParse(const PageToParse&) = delete;
    PageToParse& operator=(const PageToParse&) = delete;

    const std::wstring& Text() const { return m_text; }
    // What relative links of the page resolve against: its own http(s)
    // "<base href>", else the page's address (for a pseudo-URL page, the
    // address its handler sent the request to).
    const std::wstring& LinkBase() const;
    // CompiledRegExp::IsMatchable of the text.
    bool IsMatchable() const;

private:
    const std::wstring& m_text;
    const std::wstring& m_url;
    mutable std::optional<std::wstring> m_linkBase;
    mutable std::optional<bool> m_matchable;
};
