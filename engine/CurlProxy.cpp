/*
 * Turns a Windows-style proxy setting into the libcurl proxy URL for one request scheme.
 * CurlProxyFor trims the text and converts it to UTF-8, and SplitEntries cuts it at semicolons and
 * blanks into entries. Each entry is either a bare address or a name=address pair. ProxyUrl then
 * adds a default scheme, or rewrites a SOCKS scheme so that names resolve at the proxy. No state
 * is kept between calls.
 */
#include "engine/CurlProxy.h"

#include "foundation/TextCodec.h"

#include <vector>

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> SplitEntries(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    // Looping while start equals the size lets a trailing separator end the loop through the npos
    // check. Runs of separators give empty entries, which are dropped, so "http=a:1; https=b:2"
    // yields two entries.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("; ", start);
        std::string entry = Trim(std::string_view(text).substr(start, end - start));
        if (!entry.empty())
            entries.push_back(std::move(entry));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return entries;
}

// An address with or without its own scheme; defaultScheme when it has none.
std::string ProxyUrl(const std::string& address, const std::string& defaultScheme)
{
    const std::size_t separator = address.find("://");
    if (separator == std::string::npos)
        return defaultScheme + "://" + address;
    const std::string scheme = Lower(address.substr(0, separator));
    const std::string rest = address.substr(separator + 3);
    if (scheme == "socks" || scheme == "socks4")
        return "socks4a://" + rest;
    if (scheme == "socks5")
        return "socks5h://" + rest;
    return scheme + "://" + rest;
}

} // namespace

std::optional<std::string> CurlProxyFor(std::wstring_view proxyText,
                                        std::string_view requestScheme)
{
    const std::string text = Trim(ToUtf8(proxyText));
    if (text.empty())
        return std::nullopt;
    const std::string wanted = Lower(std::string(requestScheme));
    std::string socks;
    bool listed = false;
    for (const std::string& entry : SplitEntries(text)) {
        const std::size_t equals = entry.find('=');
        // A bare address that comes before any name=address entry is the proxy for every scheme.
        // Once a named entry has been seen, bare entries are ignored.
        if (equals == std::string::npos) {
            if (!listed)
                return ProxyUrl(entry, "http");
            continue;
        }
        listed = true;
        const std::string name = Lower(Trim(entry.substr(0, equals)));
        const std::string address = Trim(entry.substr(equals + 1));
        if (address.empty())
            continue;
        if (name == wanted)
            return ProxyUrl(address, "http");
        // Only the first socks or socks5 entry is kept. It answers only when no entry names the
        // request's scheme, because such a match returns at once.
        if (name == "socks" && socks.empty())
            socks = ProxyUrl(address, "socks4a");
        else if (name == "socks5" && socks.empty())
            socks = ProxyUrl(address, "socks5h");
    }
    return socks; // empty: the list names no proxy for this scheme
}
