#include "foundation/UrlHelpers.h"

#include "tests/support/PseudoSchemes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class UrlHelpers : public ::testing::Test
{
protected:
    ScopedPseudoSchemes m_schemes;
};

// nullopt as host or scheme: the call answers false.
struct Case
{
    std::wstring url;
    int kind;
    std::optional<std::wstring> host; // L"-" : true, host left untouched
    std::optional<std::wstring> scheme;
    std::wstring path;
    bool valid;
    bool downloadable;
};

const Case kCases[] = {
    {L"HTTP://User:Pw@WWW.Example.COM:8080/dir/a%20b.html?x=1#top", kSchemeHttp, L"www.example.com",
     L"HTTP", L"/a b.html", true, true},
    {L"https://example.com:443/", kSchemeHttps, L"example.com", L"https", L"", true, true},
    {L"http://Example.COM", kSchemeHttp, L"example.com", L"http", L"", true, true},
    {L"http://[::1]:8080/x.php", kSchemeHttp, L"[::1]", L"http", L"/x.php", true, true},
    {L"http://example.com:8080/a/b/c.html", kSchemeHttp, L"example.com", L"http", L"/c.html", true,
     true},
    {L"http://en.example.org/wiki/Help:Contents", kSchemeHttp, L"en.example.org", L"http",
     L"/Help:Contents", true, true},
    {L"http://B\u00dcCHER.example/\u00fc.html", kSchemeHttp, L"b\u00fccher.example", L"http",
     L"/\u00fc.html", true, true},
    {L"file:///home/u/page.html", kSchemeFile, L"-", L"file", L"/page.html", true, true},
    {L"ftp://ftp.example.com/pub/f.zip", kSchemeFtp, L"ftp.example.com", L"ftp", L"/f.zip", true,
     false},
    {L"gopher://example.com/", kSchemeGopher, L"example.com", L"gopher", L"", true, false},
    {L"mailto:Someone@Example.com?subject=hi", kSchemeMailto, L"-", L"mailto",
     L"Someone@Example.com", false, false},
    {L"javascript:void(0)", kSchemeJavascript, L"-", L"javascript", L"void(0)", false, false},
    {L"search://engine?s=two%20words", kSchemeHttp, L"engine", L"search", L"", true, true},
    {L"Usageo://people/?q=1", kSchemeHttp, L"people", L"Usageo", L"", true, true},
    {L"unheard://example.com/", kSchemeGopher, L"example.com", L"unheard", L"", true, false},
    // Escapes that do not decode: taken as written, never a crash.
    {L"http://example.com/a%zz%", kSchemeHttp, L"example.com", L"http", L"/a%zz%", true, true},
    {L"http://example.com/a%00b.html", kSchemeHttp, L"example.com", L"http", L"/a%00b.html", true,
     true},
    // Not absolute URLs, or not URLs at all.
    {L"/dir/page.html", kSchemeGopher, std::nullopt, std::nullopt, L"", true, false},
    {L"www.example.com/page.html", kSchemeGopher, std::nullopt, std::nullopt, L"", true, false},
    // Read as the scheme "www.example.com", as the URL grammar has it.
    {L"www.example.com:8080/page.html", kSchemeGopher, L"-", L"www.example.com", L"/page.html",
     false, false},
    {L"//example.com/x", kSchemeGopher, std::nullopt, std::nullopt, L"", true, false},
    {L"http://exa mple.com/", kSchemeGopher, std::nullopt, std::nullopt, L"", true, false},
    {L"http:////example.com/", kSchemeGopher, std::nullopt, std::nullopt, L"", true, false},
    {L"", kSchemeGopher, std::nullopt, std::nullopt, L"", false, false},
};

} // namespace

TEST_F(UrlHelpers, SplitAndJudgeTable)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "url " << testing::PrintToString(c.url));
        EXPECT_EQ(GetUrlSchemeKind(c.url), c.kind);

        std::wstring host = L"-";
        EXPECT_EQ(GetUrlHost(c.url, host), c.host.has_value());
        EXPECT_EQ(host, c.host.value_or(L"-"));

        std::wstring scheme = L"stale";
        EXPECT_EQ(GetUrlScheme(c.url, scheme), c.scheme.has_value());
        EXPECT_EQ(scheme, c.scheme.value_or(L""));

        EXPECT_EQ(GetUrlPath(c.url), c.path);
        EXPECT_EQ(IsValidUrl(c.url), c.valid);
        EXPECT_EQ(IsDownloadableUrl(c.url), c.downloadable);
    }
}

TEST_F(UrlHelpers, LengthLimitIsExact)
{
    const std::wstring head = L"http://example.com/";
    const std::wstring atLimit = head + std::wstring(2084 - head.size(), L'a');
    EXPECT_EQ(GetUrlSchemeKind(atLimit), kSchemeHttp);
    EXPECT_TRUE(IsDownloadableUrl(atLimit));

    for (std::size_t length : {std::size_t{2085}, std::size_t{1} << 20}) {
        const std::wstring over = head + std::wstring(length - head.size(), L'a');
        std::wstring host;
        EXPECT_EQ(GetUrlSchemeKind(over), kSchemeGopher) << length;
        EXPECT_FALSE(GetUrlHost(over, host)) << length;
        EXPECT_EQ(GetUrlPath(over), L"") << length;
        EXPECT_FALSE(IsDownloadableUrl(over)) << length;
    }
}

TEST(UrlHelpersNoRegistry, PseudoSchemesAreNotDownloadedUntilTheRegistryAnswers)
{
    EXPECT_EQ(GetUrlSchemeKind(L"search://engine?s=x"), kSchemeGopher);
    EXPECT_FALSE(IsDownloadableUrl(L"search://engine?s=x"));
    EXPECT_EQ(GetUrlSchemeKind(L"https://example.com/"), kSchemeHttps);
}

TEST(CompareDomain, SubDomainsEqualsAndLookAlikes)
{
    struct Row
    {
        std::wstring host, domain;
        int expected;
    } rows[] = {
        {L"www.example.com", L"example.com", 1}, {L"a.b.example.com", L"example.com", 1},
        {L"example.com", L"example.com", 0},     {L"badexample.com", L"example.com", -1},
        {L".example.com", L"example.com", -1},   {L"com", L"example.com", -1},
        {L"Example.com", L"example.com", -1},    {L"example.com", L"other.org", -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CompareDomain(r.host, r.domain), r.expected)
            << testing::PrintToString(r.host) << " " << testing::PrintToString(r.domain);
}
