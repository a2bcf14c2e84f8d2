/*
 * Builds the bytes sent for a URL, resolves Location headers and derives origins, with libcurl's
 * URL API doing the parsing. Each parsing call first runs EnsureCurlGlobalInit, then makes its own
 * CURLU handle. UrlHandle owns that handle, so it is cleaned up on every return. Nothing is shared
 * between calls.
 */
#include "engine/DownloadUrls.h"

#include "foundation/CurlGlobal.h"
#include "foundation/TextCodec.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct UrlDeleter
{
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Accepts schemes that libcurl cannot fetch and URLs that hold spaces, so such bases and targets
// still parse.
constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;

std::string GetPart(CURLU* handle, CURLUPart part, unsigned flags)
{
    char* text = nullptr;
    // Any failure, including asking for a part the URL lacks, comes back as an empty string.
    if (curl_url_get(handle, part, &text, flags) != CURLUE_OK)
        return {};
    std::string result = text ? text : "";
    curl_free(text);
    return result;
}

char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = ToLowerAscii(c);
    return text;
}

bool IsSchemeChar(char c, bool first)
{
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first)
        return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// "name:" at the start, as an absolute reference has it.
bool HasScheme(std::string_view location)
{
    const std::size_t colon = location.find(':');
    // No colon, or a colon at the start, means no scheme. "mailto:x" passes, while
    // "page.html?a=1:2" fails at '?' and is treated as relative.
    if (colon == std::string_view::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(location[i], i == 0))
            return false;
    return true;
}

} // namespace

std::string ToRequestUrl(std::wstring_view url)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string bytes = ToUtf8(url);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' is 0x25 and is copied as it is, which keeps existing escapes. "a é" becomes
        // "a%20%C3%A9", built from the UTF-8 bytes.
        if (byte <= 0x20 || byte >= 0x7F) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string ResolveRedirectTarget(std::string_view base, std::string_view location)
{
    // Servers pad the header value; a URL never starts or ends with blanks.
    while (!location.empty() && (location.front() == ' ' || location.front() == '\t'))
        location.remove_prefix(1);
    while (!location.empty() && (location.back() == ' ' || location.back() == '\t'))
        location.remove_suffix(1);
    if (location.empty())
        return {};
    if (HasScheme(location))
        return std::string(location);
    EnsureCurlGlobalInit();
    UrlHandle handle(curl_url());
    if (!handle)
        return {};
    const std::string baseText(base);
    const std::string relative(location);
    // Setting a relative URL on a handle that already holds base makes libcurl resolve it against
    // that base. If either step fails, the result is empty.
    if (curl_url_set(handle.get(), CURLUPART_URL, baseText.c_str(), kParseFlags) != CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_URL, relative.c_str(), kParseFlags) != CURLUE_OK)
        return {};
    return GetPart(handle.get(), CURLUPART_URL, 0);
}

bool IsHttpTarget(std::string_view target)
{
    return target.find(':') != std::string_view::npos && target.size() >= 4 &&
           LowerAscii(std::string(target.substr(0, 4))) == "http";
}

std::string UrlOrigin(std::string_view url)
{
    EnsureCurlGlobalInit();
    UrlHandle handle(curl_url());
    const std::string text(url);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), kParseFlags) != CURLUE_OK)
        return {};
    const std::string host = GetPart(handle.get(), CURLUPART_HOST, 0);
    if (host.empty())
        return {};
    const std::string scheme = GetPart(handle.get(), CURLUPART_SCHEME, 0);
    const std::string port = GetPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return LowerAscii(scheme + "://" + host + ":" + port);
}
