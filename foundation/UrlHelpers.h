#pragma once
// Judgements on single URLs that the whole engine makes: which scheme, which
// host, which file, and whether a link is one to download. The functions keep
// no state and may be called from any thread.
#include <string>
#include <string_view>

// Scheme numbers. Kind 2 doubles as "not a URL to download" throughout the
// engine: it is also the answer for empty, overlong and unparsable texts.
enum UrlSchemeKind : int
{
    kSchemeFtp = 1,
    kSchemeGopher = 2,
    kSchemeHttp = 3,
    kSchemeHttps = 4,
    kSchemeFile = 5,
    kSchemeNews = 6,
    kSchemeMailto = 7,
    kSchemeSocks = 8,
    kSchemeJavascript = 9,
    kSchemeVbscript = 10,
    kSchemeRes = 11,
};

// The scheme's number; a scheme outside that list is kSchemeHttp when the
// pseudo-URL registry knows it ("search"), otherwise kSchemeGopher.
int GetUrlSchemeKind(std::wstring_view url);
// The same for a URL already parsed, from its scheme as UrlParts::Scheme
// gives it.
int SchemeKindOf(std::wstring_view scheme);

// The host in lower case. False when the URL does not parse; true with host
// left untouched when the URL has no host (file:///..., mailto:...).
bool GetUrlHost(std::wstring_view url, std::wstring& host);

// The scheme as written, without ':'; emptied first. False when the URL does
// not parse.
bool GetUrlScheme(std::wstring_view url, std::wstring& scheme);

// The last segment of the decoded path with its leading '/' ("/a b.html" for
// ".../dir/a%20b.html?x=1"); empty when the path ends with '/' or the URL
// does not parse; a path without '/' as it is.
std::wstring GetUrlPath(std::wstring_view url);

// 0 when host equals domain (case-sensitive), 1 when host is a sub-domain of
// domain ("www.example.com" of "example.com"), -1 otherwise.
int CompareDomain(std::wstring_view host, std::wstring_view domain);

// A search page: the text begins with "search://" in any case.
bool IsSearchPageUrl(std::wstring_view url);

// Not empty and of sound syntax, a scheme optional.
bool IsValidUrl(std::wstring_view text);
// Of sound syntax with a scheme, and of kind http, https or file (pseudo-URL
// schemes count as http).
bool IsDownloadableUrl(std::wstring_view text);

// Where the pseudo-URL registry answers whether it serves a scheme. Installed
// once at start-up before other threads run; until then no scheme outside the
// numbered list is known.
using KnownSchemeQuery = bool (*)(std::wstring_view scheme);
void SetKnownSchemeQuery(KnownSchemeQuery query);
