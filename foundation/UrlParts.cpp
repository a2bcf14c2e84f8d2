/*
 * Wraps a libcurl URL handle. Parse converts the wide text to UTF-8 and hands it to curl_url_set.
 * When curl refuses it only because of its slashes, ParseWithoutAuthority rebuilds the handle from
 * a scheme and a path split by hand. Every getter goes through Get, which answers nothing unless
 * the last Parse succeeded, and which copies curl's allocated string before freeing it. FolderOf
 * and Combine each make a temporary object, parse into it and read or reset its handle.
 */
#include "foundation/UrlParts.h"

#include "foundation/CurlGlobal.h"
#include "foundation/TextCodec.h"
#include "platform/Locale.h"

#include <curl/curl.h>

namespace {

// Unknown schemes are parsed, not refused; spaces inside a path are taken as
// pages write them.
constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;

} // namespace

// Lets unique_ptr free the handle with curl_url_cleanup.
void UrlParts::HandleDeleter::operator()(Curl_URL* handle) const
{
    curl_url_cleanup(handle);
}

UrlParts::UrlParts() = default;
UrlParts::~UrlParts() = default;

bool UrlParts::Parse(std::wstring_view url)
{
    // Cleared first, so that a failed parse makes the getters answer empty even after an earlier
    // parse succeeded.
    m_parsed = false;
    // c_str() would end at an embedded NUL, so curl would see only the text before it.
    if (url.empty() || url.size() > kMaxUrlLength || url.find(L'\0') != std::wstring_view::npos)
        return false;
    EnsureCurlGlobalInit();
    // A new handle for each parse; the one before is freed.
    m_handle.reset(curl_url());
    if (!m_handle)
        return false;
    const std::string bytes = ToUtf8(url);
    const CURLUcode rc = curl_url_set(m_handle.get(), CURLUPART_URL, bytes.c_str(), kParseFlags);
    // Remembered for Combine, which refuses to normalise such a URL against itself.
    m_withoutAuthority = rc == CURLUE_BAD_SLASHES;
    if (m_withoutAuthority)
        m_parsed = ParseWithoutAuthority(bytes);
    else
        m_parsed = rc == CURLUE_OK;
    return m_parsed;
}

// "scheme:rest" with no "//": curl has already checked the scheme's form and
// refused control characters, so only the split is left to do.
bool UrlParts::ParseWithoutAuthority(const std::string& url)
{
    const std::size_t colon = url.find(':');
    // A colon followed by '/' (as in "http:/a") is refused here.
    if (colon == std::string::npos || url.compare(colon + 1, 1, "/") == 0)
        return false;
    const std::string scheme = url.substr(0, colon);
    const std::string rest = url.substr(colon + 1);
    const std::string path = rest.substr(0, rest.find_first_of("?#"));
    // The parts are set on a new, empty handle.
    m_handle.reset(curl_url());
    return m_handle &&
           curl_url_set(m_handle.get(), CURLUPART_SCHEME, scheme.c_str(), kParseFlags) ==
               CURLUE_OK &&
           curl_url_set(m_handle.get(), CURLUPART_PATH, path.c_str(), 0) == CURLUE_OK;
}

std::optional<std::string> UrlParts::Get(int part, unsigned flags) const
{
    if (!m_parsed)
        return std::nullopt;
    char* text = nullptr;
    if (curl_url_get(m_handle.get(), static_cast<CURLUPart>(part), &text, flags) != CURLUE_OK)
        return std::nullopt;
    // A null string from curl becomes empty.
    std::string result = text ? text : "";
    curl_free(text);
    return result;
}

std::wstring UrlParts::Scheme() const
{
    return platform::ToLower(FromUtf8(Get(CURLUPART_SCHEME, 0).value_or("")));
}

std::optional<std::wstring> UrlParts::Host() const
{
    auto host = Get(CURLUPART_HOST, 0);
    // An empty host counts as none, as does the host-less parse of ParseWithoutAuthority.
    if (!host || host->empty())
        return std::nullopt;
    return FromUtf8(*host);
}

std::wstring UrlParts::Path(bool decoded) const
{
    std::optional<std::string> path;
    if (decoded)
        path = Get(CURLUPART_PATH, CURLU_URLDECODE);
    // When the decoded get fails, the path comes as written.
    if (!path)
        path = Get(CURLUPART_PATH, 0);
    return FromUtf8(path.value_or(""));
}

std::wstring UrlParts::FolderOf(std::wstring_view url)
{
    UrlParts parts;
    if (!parts.Parse(url))
        return {};
    const std::optional<std::wstring> host = parts.Host();
    if (!host)
        return {};
    std::wstring folder = parts.Scheme() + L"://" + *host;
    // Get answers nothing when curl reports no port, so the default port is not added.
    if (const std::optional<std::string> port = parts.Get(CURLUPART_PORT, 0))
        folder += L':' + FromUtf8(*port);
    const std::wstring path = parts.Path(false);
    const std::size_t slash = path.rfind(L'/');
    // For the path "/x/y.html" the last slash is at 2, giving "/x/"; a path without '/' gives "/".
    folder += slash == std::wstring::npos ? std::wstring(L"/") : path.substr(0, slash + 1);
    return folder;
}

std::wstring_view UrlParts::WithoutSameScheme(std::wstring_view base, std::wstring_view link)
{
    const std::size_t colon = link.find(L':');
    if (colon == std::wstring_view::npos || colon + 1 >= link.size())
        return link;
    const std::wstring scheme = platform::ToLower(link.substr(0, colon));
    const std::wstring_view rest = link.substr(colon + 1);
    if ((scheme != L"http" && scheme != L"https") || rest.starts_with(L"//") ||
        base.size() <= colon ||
        !platform::EqualsNoCase(base.substr(0, colon + 1), link.substr(0, colon + 1)))
        return link;
    return rest;
}

bool UrlParts::Combine(std::wstring_view base, std::wstring_view link, std::wstring& combined)
{
    // Stripped first, so that "http:/a" resolves as a path on the base's host.
    link = WithoutSameScheme(base, link);
    UrlParts parts;
    if (link.empty() || link.size() > kMaxUrlLength ||
        link.find(L'\0') != std::wstring_view::npos || !parts.Parse(base))
        return false;
    // A link against itself (how an absolute link is put in normal form):
    // setting it again on its own parse changes nothing, or fails as the
    // parse without authority did.
    if (link != base) {
        const std::string bytes = ToUtf8(link);
        // Setting a URL on a handle that already holds the base resolves a relative link against
        // it.
        if (curl_url_set(parts.m_handle.get(), CURLUPART_URL, bytes.c_str(), kParseFlags) !=
            CURLUE_OK)
            return false;
    } else if (parts.m_withoutAuthority) {
        return false;
    }
    const std::optional<std::string> url = parts.Get(CURLUPART_URL, 0);
    if (!url || url->empty())
        return false;
    std::wstring result = FromUtf8(*url);
    // Resolution can lengthen the text, so the limit is checked again on the outcome.
    if (result.size() > kMaxUrlLength)
        return false;
    combined = std::move(result);
    return true;
}
