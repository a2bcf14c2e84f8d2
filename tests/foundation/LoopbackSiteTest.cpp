/*
 * Runs a LoopbackSite built from a SiteContent, crawls it breadth-first from its start URL, and
 * checks the crawl against that content. CrawlFrom uses Resolve to make each href absolute and
 * gathers page bodies and raw hrefs in a Crawl. The first test inspects that Crawl, and the second
 * checks that impossible shapes are refused.
 */
#include "tests/support/LoopbackSite.h"
#include "tests/support/CurlFetch.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <deque>
#include <map>
#include <set>

namespace {

// href resolved against the page it is on.
std::string Resolve(const std::string& base, const std::string& href)
{
    // curl parses the base first and then the href over it, so a relative href takes the base's
    // scheme, host and port; if any step fails the result stays empty.
    CURLU* url = curl_url();
    char* text = nullptr;
    std::string resolved;
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, href.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
        resolved = text;
    curl_free(text);
    curl_url_cleanup(url);
    return resolved;
}

struct Crawl
{
    // Keyed by resolved URL; a URL already here is skipped, which ends link cycles.
    std::map<std::string, std::string> pages; // URL -> body
    std::vector<std::string> links;           // every href, as written
};

Crawl CrawlFrom(const std::string& start)
{
    Crawl crawl;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string url = queue.front();
        queue.pop_front();
        if (crawl.pages.count(url))
            continue;
        const FetchResult result = Fetch(url);
        EXPECT_EQ(result.status, 200) << url;
        crawl.pages[url] = result.body;
        const std::string mark = "href=\"";
        // Each match of href=" yields the text up to the next quote; with no closing quote, find
        // gives npos and substr takes the rest of the body.
        for (std::size_t at = result.body.find(mark); at != std::string::npos;
             at = result.body.find(mark, at + 1)) {
            const std::size_t from = at + mark.size();
            const std::string link =
                result.body.substr(from, result.body.find('"', from) - from);
            crawl.links.push_back(link);
            // rfind at position 0 is a prefix test: mailto hrefs are recorded but never fetched.
            if (link.rfind("mailto:", 0) != 0)
                queue.push_back(Resolve(url, link));
        }
    }
    return crawl;
}

} // namespace

TEST(LoopbackSite, EveryPageAndContactIsReachedFromTheStart)
{
    SiteContent content;
    content.pages = 9;
    content.hosts = 3;
    content.emails = {"anna@example.com", "bo@example.org", "c&d@example.net", "eve@example.com"};
    content.phones = {"+49 30 1234567", "(555) 010-0199"};
    LoopbackSite site(content);
    const Crawl crawl = CrawlFrom(site.StartUrl());

    ASSERT_EQ(crawl.pages.size(), 9u);
    std::set<std::string> hosts;
    for (int page = 0; page < site.PageCount(); ++page) {
        ASSERT_TRUE(crawl.pages.count(site.PageUrl(page))) << page;
        // Hosts are told apart by everything before the last '/', which is scheme, address and
        // port together.
        hosts.insert(site.PageUrl(page).substr(0, site.PageUrl(page).rfind('/')));
    }
    EXPECT_EQ(hosts.size(), 3u);
    EXPECT_EQ(site.PageUrl(4).rfind("http://127.0.0.2:", 0), 0u);
    for (const std::string& link : crawl.links) {
        // Every href must be a relative /page path, a mailto or an absolute loopback URL.
        const bool allowed = link.rfind("/page", 0) == 0 || link.rfind("mailto:", 0) == 0 ||
                             link.rfind("http://127.0.0.", 0) == 0;
        EXPECT_TRUE(allowed) << link;
    }

    // Each text must sit on exactly one page, and the ampersand in c&d must appear as &amp; in its
    // mailto.
    for (const char* text :
         {"mailto:anna@example.com\">anna@example.com</a>", "mailto:c&amp;d@example.net",
          "+49 30 1234567", "(555) 010-0199", "mailto:eve@example.com"}) {
        int pagesWithIt = 0;
        for (const auto& [url, body] : crawl.pages)
            pagesWithIt += body.find(text) != std::string::npos;
        EXPECT_EQ(pagesWithIt, 1) << text;
    }
    EXPECT_NE(crawl.pages.at(site.PageUrl(1)).find("bo@example.org"), std::string::npos);
}

TEST(LoopbackSite, RefusesImpossibleShapes)
{
    // Zero pages, zero hosts, and more hosts (5) than pages (3).
    for (auto [pages, hosts] : {std::pair{0, 1}, {3, 0}, {3, 5}}) {
        SiteContent content;
        content.pages = pages;
        content.hosts = hosts;
        EXPECT_THROW(LoopbackSite{content}, std::invalid_argument) << pages << "/" << hosts;
    }
}
