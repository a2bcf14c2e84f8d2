#include "processing/FoundLinkItem.h"

#include "foundation/DomainHash.h"
#include "tests/support/PseudoSchemes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class FoundLinkItemTest : public testing::Test
{
protected:
    ScopedPseudoSchemes m_schemes;
};

ZK_JOB Page(const wchar_t* url)
{
    ZK_JOB page;
    page.url = url;
    page.id = 77;
    page.deep = 2;
    page.dom_dp = 1;
    page.dom_id = GetDomainHash(url, 0);
    return page;
}

struct LinkCase
{
    const wchar_t* pageUrl;
    const wchar_t* link;
    const wchar_t* baseUrl;
    std::optional<std::wstring> url; // nullopt: refused
    int deep = 3;
    std::uint32_t parent = 77;
    int domainChanges = 1;
};

TEST_F(FoundLinkItemTest, ResolvesPlacesAndRefuses)
{
    const std::wstring longLink = L"/" + std::wstring(2084, L'a');
    const LinkCase cases[] = {
        {L"http://acme.example/contact.html", L"/about.html#team", L"",
         L"http://acme.example/about.html"},
        {L"http://acme.example/contact.html", L"../x/y.html?q=1#f",
         L"http://acme.example/a/b/c.html", L"http://acme.example/a/x/y.html?q=1"},
        {L"http://acme.example/", L"HTTP://other.example/p#", L"", L"http://other.example/p", 3, 77,
         2},
        {L"http://acme.example/", L"http://ACME.example/q", L"", L"http://ACME.example/q"},
        // The page's own scheme without slashes is a path on its host.
        {L"http://acme.example/d/p.html", L"http:/path", L"", L"http://acme.example/path"},
        {L"http://acme.example/", L"\tcon\ntact\r.html\x7f", L"",
         L"http://acme.example/contact.html"},
        {L"http://acme.example/", longLink.c_str(), L"", std::nullopt},
        {L"http://acme.example/", L"javascript:void(0)", L"", std::nullopt},
        {L"http://acme.example/", L"mailto:sales@acme.example", L"", std::nullopt},
        {L"", L"relative.html", L"", std::nullopt},
        // A web page leads neither to local files nor to searches.
        {L"http://acme.example/", L"file:///etc/passwd", L"", std::nullopt},
        {L"http://acme.example/", L"/etc/passwd", L"file:///", std::nullopt},
        {L"http://acme.example/", L"search://engine?s=x", L"", std::nullopt},
        // People-search queries come from no page, not even the service's
        // own result page or a search page.
        {L"http://acme.example/", L"usageo://bsearch?LastName=ka", L"", std::nullopt},
        {L"usageo://bsearch?LastName=ka", L"usageo://bsearch?LastName=ko", L"", std::nullopt},
        {L"usageo://bsearch?LastName=ka", L"search://engine?s=x", L"", std::nullopt},
        {L"search://engine?s=x", L"usageo://bsearch?LastName=ka", L"", std::nullopt},
        {L"file:///home/u/start.html", L"file:///home/u/next.html", L"",
         L"file:///home/u/next.html"},
        // A search result page: a new search is a start item; other links
        // lie one below the start.
        {L"search://engine?s=x", L"search://engine?s=y", L"", L"search://engine?s=y", 0, 0},
        {L"search://engine?s=x", L"http://found.example/", L"", L"http://found.example/", 1},
    };
    for (const LinkCase& c : cases) {
        ZK_JOB item;
        const bool taken = BuildFoundLinkItem(Page(c.pageUrl), c.link, c.baseUrl, item);
        ASSERT_EQ(taken, c.url.has_value()) << c.link;
        if (!taken)
            continue;
        EXPECT_EQ(item.url, *c.url);
        EXPECT_EQ(item.deep, c.deep) << c.link;
        EXPECT_EQ(item.parent, c.parent) << c.link;
        EXPECT_EQ(item.dom_dp, c.domainChanges) << c.link;
        EXPECT_EQ(item.stat, JS_WAITING);
    }
}

// A NUL inside an href is dropped, as browsers drop control characters; the
// link is not refused for it.
TEST_F(FoundLinkItemTest, ControlCharactersAreDroppedFromLinks)
{
    ZK_JOB item;
    ASSERT_TRUE(BuildFoundLinkItem(Page(L"http://acme.example/"),
                                   std::wstring(L"/a\0b\x01.html", 10), L"", item));
    EXPECT_EQ(item.url, L"http://acme.example/ab.html");
}

} // namespace
