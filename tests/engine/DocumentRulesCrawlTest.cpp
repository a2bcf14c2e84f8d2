// The document rules on a real crawl over three loopback hosts: a
// replacement makes an address of "name [at] site.de", a pre-processing
// rule skips the pages of a gambling site and blocks it, and a keyword
// formula on the title withholds the links of the pages that lack it.
#include "engine/CZelkQueueBase.h"
#include "engine/PendingParserCalls.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProjectCrawl.h"
#include "tests/support/PseudoSchemes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string Page(const std::string& title, const std::string& body)
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

std::string Link(const LoopbackServer& host, const std::string& path)
{
    return "<a href=\"" + host.Url(path) + "\">" + path + "</a> ";
}

// What the three rules leave of the crawl.
void ExpectRulesApplied(const ProjectCrawl& crawl, const LoopbackServer& home,
                        const LoopbackServer& casino, const LoopbackServer& hotels)
{
    const auto item = [&crawl](const LoopbackServer& host, const std::string& path) {
        return crawl.Item(FromUtf8(host.Url(path)));
    };
    // The other sites whole, but the links of the page without the title's
    // words withheld.
    for (const auto& [host, path] : {std::pair{&home, "/index.html"},
                                     {&home, "/contact.html"},
                                     {&hotels, "/hotel.html"},
                                     {&hotels, "/h2.html"},
                                     {&hotels, "/plain.html"}}) {
        const auto copy = item(*host, path);
        ASSERT_TRUE(copy) << path;
        EXPECT_EQ(copy->stat, JS_DONE) << path;
    }
    EXPECT_FALSE(item(hotels, "/never.html"));
    // The gambling site: its pages skipped by the rule until its domain is
    // blocked, then those still waiting dropped (how many were fetched by
    // then depends on the download slot's timing).
    int skipped = 0;
    for (const char* path : {"/g1.html", "/g2.html", "/g3.html"}) {
        if (const auto copy = item(casino, path)) {
            ++skipped;
            EXPECT_EQ(copy->stat, JS_FAILED) << path;
            EXPECT_EQ(copy->err, JOB_SKIPPED_BY_RULE) << path;
        }
    }
    EXPECT_GE(skipped, 1);
    EXPECT_FALSE(item(casino, "/more.html"));
    EXPECT_NE(theProjectSettings.GetString(L"BlockDomains").find(L"127.0.0.3\t128\t"),
              std::wstring::npos);
    EXPECT_EQ(crawl.Stored(L"Email.Result"), std::set<std::wstring>{L"name@site.de"});
}

} // namespace

TEST(DocumentRulesCrawl, RulesRewriteSkipAndWithhold)
{
    LoopbackServer home{"127.0.0.2"}, casino{"127.0.0.3"}, hotels{"127.0.0.4"};
    home.SetPage("/index.html",
                 Page("Discount Hotel guide",
                      Link(home, "/contact.html") + Link(casino, "/g1.html") +
                          Link(casino, "/g2.html") + Link(casino, "/g3.html") +
                          Link(hotels, "/hotel.html") + Link(hotels, "/plain.html")));
    home.SetPage("/contact.html", Page("Cheap hotel contact", "Write to name [at] site.de"));
    for (const char* path : {"/g1.html", "/g2.html", "/g3.html"})
        casino.SetPage(path, Page("Cheap hotel", "Play POKER, boss@casino-example.com " +
                                                     Link(casino, "/more.html")));
    hotels.SetPage("/hotel.html", Page("Cheap Hotel deals", Link(hotels, "/h2.html")));
    hotels.SetPage("/h2.html", Page("Discount hotel two", "no links"));
    hotels.SetPage("/plain.html", Page("Plain page", "cheap hotel " + Link(hotels, "/never.html")));

    ScopedPseudoSchemes pseudoSchemes;
    ProjectCrawl::ResetSettings(1);
    theAppSettings.SetBool(L"UseReplacement", true);
    theAppSettings.SetString(L"ReplacementList", L"*\t [at] \t@");
    theAppSettings.SetString(L"SpamTrapSettings", L"gamble\tN\tcasino|poker\t6\t2\tY\tY");
    for (const wchar_t* name : {L"UseUrl", L"ScanEmail", L"UseKeywordsFilter"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"KeywordsList", L"(cheap|discount)&hotel\t2");
    theProjectSettings.SetNumber(L"KeywordsActionLinks", 0);
    theProjectSettings.SetNumber(L"KeywordsActionResults", 2);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(home.Url("/index.html")));
    {
        ProjectCrawl crawl;
        EXPECT_TRUE(crawl.Ran());
        if (crawl.Ran())
            ExpectRulesApplied(crawl, home, casino, hotels);
    }
    theAppSettings.Clear();
    theProjectSettings.Clear();
    ReloadDocumentRules(); // no rules for the tests after this one
}
