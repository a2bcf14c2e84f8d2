/*
 * Tests CBlackListFilter, which reads a black list of URL masks and a white list from the app
 * settings in LoadSettings and then judges each job in AcceptJob. The black list is checked first,
 * so a black-list hit refuses a link even when the white list would admit it. With the white list
 * on, a link must match one of its masks.
 */
#include "filters/CBlackListFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

namespace {

bool Accepts(CBlackListFilter& filter, const wchar_t* url)
{
    // Only the URL is set, so the filter is judged on it alone.
    ZK_JOB job;
    job.url = url;
    return filter.AcceptJob(job);
}

} // namespace

TEST(CBlackListFilter, BlackAndWhiteListsOnLinks)
{
    struct Case
    {
        const char* name;
        bool useBlack, useWhite;
        const wchar_t* white;
        const wchar_t* url;
        bool accepted;
    };
    // Every case loads the built-in default black list, so the log-out, download and listed-site
    // refusals come from that list. The listed site is refused on https but passes on http. A
    // search link passes whatever lists are on, in any letter case. An empty or blank white list
    // refuses every link, and an empty URL is refused even with both lists off.
    const Case cases[] = {
        {"plain page", true, false, L"", L"http://shop.test/contact.html", true},
        {"log-out link", true, false, L"", L"http://shop.test/account/LogOut?x=1", false},
        {"download link", true, false, L"", L"http://shop.test/get.php?id=1&file=a.zip", false},
        {"listed site", true, false, L"", L"https://www.ftc.gov/contact", false},
        {"other scheme of the listed site", true, false, L"", L"http://www.ftc.gov/contact", true},
        {"black list off", false, false, L"", L"http://shop.test/logout", true},
        {"search link passes any list", true, true, L"", L"SEARCH://logout", true},
        {"empty white list refuses", false, true, L"", L"http://shop.test/", false},
        {"white list match", false, true, L"*.test/*\r\n", L"http://shop.test/", true},
        {"white list miss", false, true, L"*.test/*\r\n", L"http://shop.example/", false},
        {"blank line is no mask", false, true, L"   \r\n", L"http://shop.test/", false},
        {"black before white", true, true, L"*", L"http://shop.test/logoff", false},
        {"empty URL", false, false, L"", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are scoped to each case, so one case's switches do not carry into the next.
        ScopedAppSettings settings;
        theAppSettings.SetBool(L"UseBlacklistContains", c.useBlack);
        theAppSettings.SetString(L"BlackListContains", CBlackListFilter::kDefaultBlackList);
        theAppSettings.SetBool(L"UseBlacklistNotContains", c.useWhite);
        theAppSettings.SetString(L"BlackListNotContains", c.white);
        theAppSettings.SetBool(L"NoDirectLinksSearch", true);
        CBlackListFilter filter;
        filter.LoadSettings();
        EXPECT_EQ(Accepts(filter, c.url), c.accepted);
    }
}

// Reset empties the lists; the switches stay.
TEST(CBlackListFilter, ResetEmptiesTheLists)
{
    ScopedAppSettings settings;
    theAppSettings.SetBool(L"UseBlacklistContains", true);
    theAppSettings.SetString(L"BlackListContains", L"*logout*");
    theAppSettings.SetBool(L"UseBlacklistNotContains", true);
    theAppSettings.SetString(L"BlackListNotContains", L"*shop*");
    CBlackListFilter filter;
    filter.LoadSettings();
    EXPECT_FALSE(Accepts(filter, L"http://shop.test/logout"));
    // After Reset both lists are empty while the white-list switch stays on, so every link is
    // refused. Turning the switch off and reloading admits links again.
    filter.Reset();
    EXPECT_FALSE(Accepts(filter, L"http://shop.test/"));
    theAppSettings.SetBool(L"UseBlacklistNotContains", false);
    filter.LoadSettings();
    EXPECT_TRUE(Accepts(filter, L"http://other.test/"));
}
