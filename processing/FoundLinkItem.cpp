#include "processing/FoundLinkItem.h"

#include "foundation/DomainHash.h"
#include "foundation/FoundLinks.h"
#include "foundation/UrlHelpers.h"
#include "foundation/UrlParts.h"
#include "foundation/UrlSyntax.h"
#include "platform/Locale.h"
#include "processing/PendingSubsystems.h"

#include <optional>

namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() &&
           platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool ResolveLink(std::wstring_view link, std::wstring_view base, std::wstring& url)
{
    link = UrlParts::WithoutSameScheme(base, link);
    if (IsDownloadableUrl(link)) {
        if (StartsWithNoCase(link, L"search:") || StartsWithNoCase(link, L"usageo:")) {
            url = link;
            return true;
        }
        return UrlParts::Combine(link, link, url);
    }
    return IsValidUrl(link) && !base.empty() && UrlParts::Combine(base, link, url);
}

// What is asked of the resolved URL, from one parse.
struct ParsedLink
{
    std::wstring scheme; // lower case
    int kind = kSchemeGopher;
    std::wstring host; // lower case; empty when none
};

// IsDownloadableUrl, keeping the parts the item needs.
bool ParseDownloadable(const std::wstring& url, ParsedLink& parsed)
{
    UrlParts parts;
    if (!CheckUrlSyntax(url, true) || !parts.Parse(url))
        return false;
    parsed.scheme = parts.Scheme();
    parsed.kind = SchemeKindOf(parsed.scheme);
    if (parsed.kind != kSchemeHttp && parsed.kind != kSchemeHttps && parsed.kind != kSchemeFile)
        return false;
    if (const std::optional<std::wstring> host = parts.Host())
        parsed.host = platform::ToLower(*host);
    return true;
}

// What a page may lead to: see the header.
bool MayLeadTo(const ZK_JOB& page, std::wstring_view url, const ParsedLink& parsed)
{
    if (parsed.kind == kSchemeFile)
        return GetUrlSchemeKind(page.url) == kSchemeFile;
    // People-search queries come only from the project's own start links;
    // a search page leads on only to its next search page.
    if (StartsWithNoCase(url, L"usageo:"))
        return false;
    // Not http, https or file: a scheme only the pseudo-URL registry serves.
    if (parsed.scheme != L"http" && parsed.scheme != L"https" && parsed.scheme != L"file")
        return StartsWithNoCase(url, L"search:") && StartsWithNoCase(page.url, L"search:");
    return true;
}

} // namespace

bool BuildFoundLinkItem(const ZK_JOB& page, std::wstring_view link, std::wstring_view baseUrl,
                        ZK_JOB& item)
{
    std::wstring url;
    const std::wstring clean = WithoutControlCharacters(link);
    if (!ResolveLink(clean, baseUrl.empty() ? std::wstring_view(page.url) : baseUrl, url))
        return false;
    if (const std::size_t fragment = url.find(L'#'); fragment != std::wstring::npos)
        url.resize(fragment);
    ParsedLink parsed;
    if (!ParseDownloadable(url, parsed) || !MayLeadTo(page, url, parsed))
        return false;

    item = ZK_JOB();
    item.url = std::move(url);
    item.deep = page.deep + 1;
    item.parent = page.id;
    item.dom_dp = page.dom_dp;
    if (StartsWithNoCase(item.url, L"search://")) {
        item.deep = 0;
        item.ref = BuildSearchRequestUrl(page.url);
        item.parent = 0;
    } else {
        item.ref = TranslateProtocolUrl(page.url);
        if (StartsWithNoCase(page.url, L"search://")) {
            item.deep = 1;
        } else {
            item.dom_id = GetHostDomainHash(parsed.host, 0);
            if (item.dom_id != 0 && page.dom_id != 0 && item.dom_id != page.dom_id)
                ++item.dom_dp;
        }
    }
    item.stat = JS_WAITING;
    return true;
}
