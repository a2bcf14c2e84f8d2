/*
 * Answers questions about single URLs by parsing them with UrlParts and reading the parts. Scheme
 * names map to UrlSchemeKind numbers through a fixed table; other schemes go to a registry
 * callback held in one process-wide atomic, which SetKnownSchemeQuery sets and SchemeKindOf reads
 * on each call. The syntax checks call CheckUrlSyntax first, and only IsDownloadableUrl then
 * classifies the scheme.
 */
#include "foundation/UrlHelpers.h"

#include "foundation/UrlParts.h"
#include "foundation/UrlSyntax.h"
#include "platform/Locale.h"

#include <atomic>
#include <iterator>

namespace {

// Atomic, so that a reader on another thread sees either null or the installed pointer.
std::atomic<KnownSchemeQuery> g_knownSchemeQuery{nullptr};

int NumberedScheme(std::wstring_view scheme)
{
    // The order follows the enum: index i answers i + kSchemeFtp, so "https" at index 3 gives 4,
    // kSchemeHttps. A name put in the middle would shift every later number.
    static constexpr std::wstring_view kNames[] = {L"ftp",        L"gopher",   L"http",   L"https",
                                                   L"file",       L"news",     L"mailto", L"socks",
                                                   L"javascript", L"vbscript", L"res"};
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (scheme == kNames[i])
            return static_cast<int>(i) + kSchemeFtp;
    // 0 is no kind, so SchemeKindOf can test the result as a condition.
    return 0;
}

} // namespace

void SetKnownSchemeQuery(KnownSchemeQuery query)
{
    g_knownSchemeQuery = query;
}

int GetUrlSchemeKind(std::wstring_view url)
{
    UrlParts parts;
    // A text that does not parse gets the engine's "not downloadable" kind.
    if (!parts.Parse(url))
        return kSchemeGopher;
    return SchemeKindOf(parts.Scheme());
}

int SchemeKindOf(std::wstring_view scheme)
{
    if (const int kind = NumberedScheme(scheme))
        return kind;
    // Loaded once, so the null test and the call use the same pointer.
    const KnownSchemeQuery known = g_knownSchemeQuery;
    return known && known(scheme) ? kSchemeHttp : kSchemeGopher;
}

bool GetUrlHost(std::wstring_view url, std::wstring& host)
{
    UrlParts parts;
    if (!parts.Parse(url))
        return false;
    // Without a host the output is left as it was, yet the answer is still true.
    if (auto found = parts.Host())
        host = platform::ToLower(*found);
    return true;
}

bool GetUrlScheme(std::wstring_view url, std::wstring& scheme)
{
    scheme.clear();
    UrlParts parts;
    if (!parts.Parse(url))
        return false;
    // The parser gives the scheme in lower case; the caller wants it as written.
    scheme = url.substr(0, parts.Scheme().size());
    return true;
}

std::wstring GetUrlPath(std::wstring_view url)
{
    UrlParts parts;
    if (!parts.Parse(url))
        return {};
    std::wstring path = parts.Path(true);
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos)
        return path;
    // For "/dir/a b.html" slash is 4 and the result is "/a b.html"; for "/dir/" slash is the last
    // index and the result is empty.
    return slash + 1 == path.size() ? std::wstring() : path.substr(slash);
}

int CompareDomain(std::wstring_view host, std::wstring_view domain)
{
    if (host == domain)
        return 0;
    if (host.size() <= domain.size() || !host.ends_with(domain))
        return -1;
    const std::size_t dot = host.size() - domain.size() - 1;
    return dot > 0 && host[dot] == L'.' ? 1 : -1;
}

bool IsSearchPageUrl(std::wstring_view url)
{
    constexpr std::wstring_view kSearchScheme = L"search://";
    return url.size() >= kSearchScheme.size() &&
           platform::EqualsNoCase(url.substr(0, kSearchScheme.size()), kSearchScheme);
}

bool IsValidUrl(std::wstring_view text)
{
    return CheckUrlSyntax(text, false);
}

bool IsDownloadableUrl(std::wstring_view text)
{
    // A scheme is required here, so a text without "://" never reaches the parser.
    if (!CheckUrlSyntax(text, true))
        return false;
    const int kind = GetUrlSchemeKind(text);
    return kind == kSchemeHttp || kind == kSchemeHttps || kind == kSchemeFile;
}
