#include "filters/DocumentScopes.h"

#include "filters/KEYWORDS_FORMULA.h"
#include "foundation/CRegExpHelper.h"
#include "platform/Locale.h"

#include <vector>

namespace {

constexpr auto npos = std::wstring_view::npos;

std::size_t SkipSpaces(std::wstring_view text, std::size_t at)
{
    while (at < text.size() && platform::IsSpace(text[at]))
        ++at;
    return at;
}

// The end of a closing tag "<\s*/\s*name\s*>" that begins at at, or npos.
std::size_t ClosingTagEnd(std::wstring_view text, std::size_t at, std::wstring_view name)
{
    at = SkipSpaces(text, at + 1);
    if (at >= text.size() || text[at] != L'/')
        return npos;
    at = SkipSpaces(text, at + 1);
    if (text.substr(at, name.size()) != name)
        return npos;
    at = SkipSpaces(text, at + name.size());
    return at < text.size() && text[at] == L'>' ? at + 1 : npos;
}

struct Span
{
    std::size_t start = npos;
    std::size_t end = npos;
};

// The last closing tag of name in text. The whitespace runs tried after each
// "<" end at the next "<" at the latest, so the walk is linear.
Span LastClosingTag(std::wstring_view text, std::wstring_view name)
{
    Span last;
    for (std::size_t at = text.find(L'<'); at != npos; at = text.find(L'<', at + 1)) {
        const std::size_t end = ClosingTagEnd(text, at, name);
        if (end != npos)
            last = {at, end};
    }
    return last;
}

} // namespace

std::wstring_view DocumentScopes::Text(int scope)
{
    switch (scope) {
    case KS_URL:
        if (!m_lowerUrl)
            m_lowerUrl = platform::ToLower(m_url);
        return *m_lowerUrl;
    case KS_TITLE:
        if (!m_title)
            m_title = JoinedMatches(L"/<\\s*title[^>]*>[^<]*<\\s*/\\s*title\\s*>/is");
        return *m_title;
    case KS_META:
        if (!m_meta)
            m_meta = JoinedMatches(L"/<\\s*meta[^>]*>/is");
        return *m_meta;
    case KS_HEAD:
        return Head();
    case KS_BODY:
        return Body();
    case KS_DOCUMENT:
        return Lower();
    default:
        return {};
    }
}

const std::wstring& DocumentScopes::Lower()
{
    if (!m_lower)
        m_lower = platform::ToLower(m_text);
    return *m_lower;
}

// What "<\s*head.*<\s*/\s*head\s*>" with dot-all matches: from the first
// opening to the end of the last closing, when that closing comes after it.
std::wstring_view DocumentScopes::Head()
{
    if (m_head)
        return *m_head;
    const std::wstring_view text = Lower();
    m_head.emplace();
    const Span closing = LastClosingTag(text, L"head");
    if (closing.start == npos)
        return *m_head;
    for (std::size_t at = text.find(L'<'); at != npos && at < closing.start;
         at = text.find(L'<', at + 1)) {
        const std::size_t name = SkipSpaces(text, at + 1);
        if (text.substr(name, 4) == L"head") {
            if (name + 4 <= closing.start)
                m_head = text.substr(at, closing.end - at);
            break;
        }
    }
    return *m_head;
}

// What "<[^>]*body.*<\s*/\s*body\s*>" with dot-all matches: the first "<"
// followed by "body" before any ">", when the last closing body tag begins
// after that "body", up to the end of that closing tag.
std::wstring_view DocumentScopes::Body()
{
    if (m_body)
        return *m_body;
    const std::wstring_view text = Lower();
    m_body.emplace();
    const Span closing = LastClosingTag(text, L"body");
    if (closing.start == npos)
        return *m_body;
    std::size_t word = 0;  // the first "body" after the current "<"
    std::size_t close = 0; // the first ">" after it
    bool first = true;
    for (std::size_t at = text.find(L'<'); at != npos; at = text.find(L'<', at + 1)) {
        if (first || word <= at)
            word = text.find(L"body", at + 1);
        if (first || (close != npos && close <= at))
            close = text.find(L'>', at + 1);
        first = false;
        if (word == npos || word + 4 > closing.start)
            break; // a later "<" finds no earlier "body"
        if (close == npos || word < close) {
            m_body = text.substr(at, closing.end - at);
            break;
        }
    }
    return *m_body;
}

std::wstring DocumentScopes::JoinedMatches(const wchar_t* literal)
{
    std::vector<std::vector<std::wstring>> matches;
    CRegExpHelper::MatchAll(literal, Lower(), nullptr, matches);
    std::wstring joined;
    for (const std::vector<std::wstring>& match : matches) {
        if (!joined.empty())
            joined += L'\n';
        if (!match.empty())
            joined += match.front();
    }
    return joined;
}
