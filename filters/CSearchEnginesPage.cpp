// The result-page work of the engine list: cleaning a page or a value by the
// RE_ bits, reading the variables, and the link page made of a result page.
#include "filters/CSearchEngines.h"

#include "foundation/CRegExpHelper.h"
#include "foundation/HtmlEntities.h"
#include "foundation/MarkupEscape.h"
#include "foundation/TextCodec.h"
#include "foundation/UrlEncoding.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"

namespace {

// Only the low 24 bits of a flag word count.
constexpr std::uint32_t kFlagMask = 0xFFFFFF;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not rescanned.
void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::wstring::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// Replaces until none is left, so "    " becomes one blank.
void Collapse(std::wstring& text, std::wstring_view twice, std::wstring_view once)
{
    while (text.find(twice) != std::wstring::npos)
        ReplaceAll(text, twice, once);
}

// The patterns carry /i, so entities match in any case. The text is kept when
// CRegExpHelper::Replace returns false.
void ReplaceNoCase(std::wstring& text, std::wstring_view literal, std::wstring_view to)
{
    std::wstring result;
    if (CRegExpHelper::Replace(literal, to, text, result))
        text = std::move(result);
}

// The groups the flag word keeps, joined in order.
std::wstring KeptGroups(const std::vector<std::wstring>& groups, std::uint32_t flags)
{
    // Group 0 is never joined. RE_MATCH_ALL keeps groups 1 and up; otherwise bit i keeps group i
    // for i from 1 to 5. Flags 0xA with groups {whole, "a", "b", "c"} give "ac".
    std::wstring joined;
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const bool kept = (flags & RE_MATCH_ALL) || (i <= 5 && (flags & (1u << i)));
        if (kept)
            joined += groups[i];
    }
    return joined;
}

bool HasSchemePrefix(const std::wstring& link)
{
    std::size_t start = 0, end = 0;
    return CRegExpHelper::FindFirst(L"/^[[:alpha:]]{3,8}:\\/\\/.*/i", link, start, end);
}

std::wstring Escaped(std::wstring_view text)
{
    // EscapeMarkup works on UTF-8, so the text is converted there and back.
    return FromUtf8(EscapeMarkup(ToUtf8(text)));
}

} // namespace

void CSearchEngines::PostProcess(std::uint32_t flags, std::wstring& text)
{
    // Flag bits from bit 24 upward are ignored.
    flags &= kFlagMask;
    // The &amp; step runs after &lt; and &gt;, so "&amp;lt;" ends as "&lt;" rather than "<".
    if (flags & RE_REPLACE_LTGT) {
        ReplaceNoCase(text, L"/&lt;/i", L"<");
        ReplaceNoCase(text, L"/&gt;/i", L">");
    }
    if (flags & RE_REPLACE_AMP)
        ReplaceNoCase(text, L"/&amp;/i", L"&");
    if (flags & RE_REPLACE_QUOT)
        ReplaceNoCase(text, L"/&quot;/i", L"\"");
    if (flags & RE_REPLACE_NBSP)
        ReplaceNoCase(text, L"/&nbsp;/i", L" ");
    if (flags & RE_REMOVE_CRLF) {
        // CRLF is removed before lone LF becomes a blank, so "a\r\nb" gives "ab" while "a\nb"
        // gives "a b".
        ReplaceAll(text, L"\r\n", L"");
        ReplaceAll(text, L"\n", L" ");
        ReplaceAll(text, L"\r", L"");
    }
    if (flags & RE_REMOVE_TAB)
        ReplaceAll(text, L"\t", L" ");
    if (flags & (RE_REMOVE_COMMA | RE_REMOVE_POINT))
        ReplaceAll(text, L",", L"");
    if (flags & RE_REMOVE_SPACE)
        ReplaceAll(text, L" ", L"");
    if (flags & RE_CONCAT_SPACE)
        Collapse(text, L"  ", L" ");
    if (flags & RE_CONCAT_COMMA)
        Collapse(text, L",,", L",");
    // Decoding runs last: URL decoding first, then HTML entities unless nothing is left.
    if (flags & RE_DECODE) {
        UrlDecode(text, kCodePageKeepHighBytes);
        if (!text.empty())
            text = DecodeHtmlEntities(text);
    }
}

void CSearchEngines::ExtractVariable(std::wstring& value, std::wstring_view page,
                                     const std::wstring& expression, std::uint32_t flags,
                                     std::uint32_t postFlags)
{
    // Each early return leaves the value empty. BuildNextUrl relies on this and refuses a next URL
    // whose template needs a missing a or b.
    value.clear();
    if (expression.empty() || page.empty())
        return;
    std::wstring prepared(page);
    // The flag word is applied twice: it prepares the page before the search and picks the kept
    // groups of the first match. postFlags then clean the joined text.
    PostProcess(flags, prepared);
    std::vector<std::wstring> groups;
    if (!CRegExpHelper::Search(expression, prepared, &groups))
        return;
    std::wstring joined = KeptGroups(groups, flags);
    if (joined.empty())
        return;
    PostProcess(postFlags, joined);
    value = std::move(joined);
}

// The search URL is parsed again to recover the engine and the query. Each link match is joined,
// cleaned, resolved against requestUrl and kept only when it is http or https. The result is an
// escaped list plus a NEXT link, or empty when no link qualifies.
std::wstring CSearchEngines::BuildResultPage(std::wstring_view searchUrl, std::wstring_view page,
                                             std::wstring_view requestUrl) const
{
    SEARCH_QUERY query;
    ZK_SEARCH_ENGINE engine;
    if (!ParseSearchUrl(searchUrl, query, engine))
        return {};
    std::wstring prepared(page);
    PostProcess(engine.uiLinkRegExpFlag, prepared);
    std::vector<std::vector<std::wstring>> matches;
    CRegExpHelper::MatchAll(engine.csLinkRegExp, prepared, nullptr, matches);

    std::wstring list;
    bool listed = false;
    for (const auto& match : matches) {
        // query.f starts at the f of the search URL and counts listed links, so with f 20 and m 25
        // only 5 links are added. An m of 0 sets no limit.
        if (query.m != 0 && query.f >= query.m)
            break;
        std::wstring link = KeptGroups(match, engine.uiLinkRegExpFlag);
        if (link.empty())
            continue;
        PostProcess(engine.uiLinkRegExpFlagPostProcess, link);
        if (link.empty())
            continue;
        if (engine.uiLinkHTTP == ZK_SEARCH_ENGINE::kLinkAddHttp) {
            // In add-http mode a root-relative link is dropped instead of being resolved.
            if (link.starts_with(L'/'))
                continue;
            if (!HasSchemePrefix(link))
                link = L"http://" + link;
        }
        std::wstring combined;
        if (link.size() > UrlParts::kMaxUrlLength ||
            !UrlParts::Combine(requestUrl, link, combined) || combined.empty())
            continue;
        // Only web pages: a result page never makes the crawl read a local
        // file, start a search or run a script.
        UrlParts parts;
        if (!parts.Parse(combined) || (parts.Scheme() != L"http" && parts.Scheme() != L"https"))
            continue;
        const std::wstring escaped = Escaped(combined);
        list += L"\r\n<li><a href=\"" + escaped + L"\">" + escaped + L"</a>";
        listed = true;
        ++query.f;
    }
    if (!listed)
        return {};
    // The variables are read from the raw page; ExtractVariable applies each variable's own flags.
    ExtractVariable(query.a, page, engine.csVarA_RegExp, engine.uiVarA_Flag,
                    engine.uiVarA_FlagPostProcess);
    ExtractVariable(query.b, page, engine.csVarB_RegExp, engine.uiVarB_Flag,
                    engine.uiVarB_FlagPostProcess);
    // query.f now includes this page's links. Next mode is used only when the engine has a next
    // template.
    const std::wstring next = BuildNextUrl(query, engine, !engine.csNextQueryTemplate.empty());
    std::wstring result = L"<ul>" + list + L"\r\n</ul>";
    if (!next.empty())
        result += L"\r\n<a href=\"" + Escaped(next) + L"\">NEXT</a>";
    return result;
}
