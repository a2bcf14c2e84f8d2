/*
 * Tests the URL helpers downloads use: escaping for the request, resolving a redirect's Location
 * against the current address, reducing a URL to its origin, and telling which targets are fetched
 * over HTTP.
 */
#include "engine/DownloadUrls.h"

#include <gtest/gtest.h>

namespace {

TEST(DownloadUrls, RequestUrlEscapesWhatCannotBeSentRaw)
{
    // Spaces become %20 and non-ASCII text is sent as escaped UTF-8 (ü as %C3%BC). Escapes already
    // present, even a malformed %zz, pass unchanged, and the fragment is kept.
    EXPECT_EQ(ToRequestUrl(L"http://site.example/a b/Grüße?q=x y#top"),
              "http://site.example/a%20b/Gr%C3%BC%C3%9Fe?q=x%20y#top");
    EXPECT_EQ(ToRequestUrl(L"http://site.example/%41%zz"), "http://site.example/%41%zz");
}

TEST(DownloadUrls, RedirectTargetsResolveAgainstTheCurrentAddress)
{
    const struct
    {
        const char* location;
        const char* target;
    } cases[] = {
        {"other.html", "http://site.example/dir/other.html"},
        {"/root.html", "http://site.example/root.html"},
        {"//cdn.example/x", "http://cdn.example/x"},
        {"https://secure.example/", "https://secure.example/"},
        {"mailto:sales@example.com", "mailto:sales@example.com"},
        {"  ../up.html \t", "http://site.example/up.html"},
        {"", ""},
    };
    // Whitespace around a location is dropped before it is resolved, a scheme-relative location
    // takes the current scheme, and an empty one resolves to empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(ResolveRedirectTarget("http://site.example/dir/page.html", c.location),
                  c.target);
    }
}

TEST(DownloadUrls, OriginsCompareSchemeHostAndPort)
{
    EXPECT_EQ(UrlOrigin("HTTP://Site.Example/a"), "http://site.example:80");
    EXPECT_EQ(UrlOrigin("https://site.example/"), "https://site.example:443");
    EXPECT_EQ(UrlOrigin("http://site.example:8080/"), "http://site.example:8080");
    EXPECT_EQ(UrlOrigin("file:///tmp/a.html"), "");
    EXPECT_EQ(UrlOrigin("not a url"), "");
}

TEST(DownloadUrls, OnlyHttpTargetsAreFetched)
{
    EXPECT_TRUE(IsHttpTarget("http://a/"));
    EXPECT_TRUE(IsHttpTarget("HTTPS://a/"));
    EXPECT_FALSE(IsHttpTarget("mailto:a@b.example"));
    EXPECT_FALSE(IsHttpTarget("ftp://a/"));
    EXPECT_FALSE(IsHttpTarget("http"));
}

} // namespace
