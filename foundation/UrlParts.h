#pragma once
// One URL taken apart by libcurl's URL parser. Schemes curl does not download
// ("search://", "usageo://") parse like any other; a URL without "//" after
// its scheme ("mailto:a@b.example", "javascript:void(0)") parses as a scheme
// and a path with no host. Relative URLs do not parse.
//
// Each object owns its own parser handle, so any thread may use its own
// object; one object is not to be shared between threads.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Curl_URL;

class UrlParts
{
public:
    // Longer texts are refused before they reach the parser.
    static constexpr std::size_t kMaxUrlLength = 2084;

    UrlParts();
    ~UrlParts();
    UrlParts(const UrlParts&) = delete;
    UrlParts& operator=(const UrlParts&) = delete;

    // False for an empty or overlong text and for one the parser refuses; the
    // getters below then answer as for a URL with no parts.
    bool Parse(std::wstring_view url);

    // The scheme in lower case, without ':'.
    std::wstring Scheme() const;
    // The host as written (IPv6 literals keep their brackets), or nothing
    // when the URL has none.
    std::optional<std::wstring> Host() const;
    // The path without query and fragment; decoded turns %xx escapes into
    // characters, except where that would yield a control character, when
    // the path is given as written.
    std::wstring Path(bool decoded) const;

    // The folder of a URL: scheme, host, port and the path up to and
    // including its last '/' ("http://a.b/x/y.html?q" gives "http://a.b/x/",
    // "http://a.b/x" and "http://a.b" give "http://a.b/"). Empty for a text
    // that does not parse or has no host.
    static std::wstring FolderOf(std::wstring_view url);

    // link resolved against the absolute URL base ("../a", "?q", "//host/",
    // "http:/a" on an http base as "/a", as browsers read it, or an absolute
    // link, which is only put in normal form); query and
    // fragment are not escaped. False when either does not parse or the
    // outcome is empty or longer than kMaxUrlLength.
    static bool Combine(std::wstring_view base, std::wstring_view link, std::wstring& combined);
    // "http:/path" or "http:path" found on an http page is a path on the
    // page's own host, as browsers read it, not the host "path": such a link
    // without its scheme. Any other link as it is.
    static std::wstring_view WithoutSameScheme(std::wstring_view base, std::wstring_view link);

private:
    struct HandleDeleter
    {
        void operator()(Curl_URL* handle) const;
    };

    bool ParseWithoutAuthority(const std::string& url);
    std::optional<std::string> Get(int part, unsigned flags) const;

    std::unique_ptr<Curl_URL, HandleDeleter> m_handle;
    bool m_parsed = false;
    bool m_withoutAuthority = false; // curl refused it for its slashes; split by hand
};
