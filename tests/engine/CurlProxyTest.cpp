/*
 * Checks that CurlProxyFor turns a Windows-style proxy text, read for the scheme of one request,
 * into the proxy URL curl is given, or into no proxy at all.
 */
#include "engine/CurlProxy.h"

#include <gtest/gtest.h>

namespace {

TEST(CurlProxy, WindowsProxyTextsBecomeCurlProxyUrls)
{
    const struct
    {
        const wchar_t* text;
        const char* scheme;
        std::optional<std::string> proxy;
    } cases[] = {
        {L"", "http", std::nullopt},
        {L"  ", "http", std::nullopt},
        {L"proxy.example:8080", "https", "http://proxy.example:8080"},
        {L"socks5://p.example:1080", "http", "socks5h://p.example:1080"},
        {L"socks4://p.example:1080", "http", "socks4a://p.example:1080"},
        {L"http=h.example:80;https=s.example:443", "https", "http://s.example:443"},
        {L"http=h.example:80;https=s.example:443", "HTTP", "http://h.example:80"},
        {L"http=h.example:80;https=s.example:443", "ftp", ""},
        {L"http=h.example:80 socks=k.example:1080", "ftp", "socks4a://k.example:1080"},
        {L"socks5=k.example:1080", "http", "socks5h://k.example:1080"},
    };
    for (const auto& c : cases) {
        // The wide text is narrowed one wchar_t at a time, which holds for these ASCII cases only.
        SCOPED_TRACE(testing::Message() << "'" << std::string(c.text, c.text + wcslen(c.text))
                                        << "' for " << c.scheme);
        EXPECT_EQ(CurlProxyFor(c.text, c.scheme), c.proxy);
    }
}

} // namespace
