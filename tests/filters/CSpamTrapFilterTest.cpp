/*
 * Checks the spam-trap filter. LoadSettings reads tab-separated rules, one per line, from the
 * SpamTrapSettings string, and Check gives the action of the first rule that matches a page and
 * its URL. MergeSpamTrapSettings appends lines from SpamTrapSettingsServer to that string. Each
 * test holds a ScopedAppSettings while it rewrites theAppSettings.
 */
#include "filters/CSpamTrapFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The action of the first matching rule, or -1 when none matches.
int Check(const CSpamTrapFilter& filter, const wchar_t* page,
          const wchar_t* url = L"http://spam.test/index.html")
{
    // Action is read only when Check returns true; -1 is an action no rule here uses.
    std::int32_t action = -1;
    return filter.Check(page, url, action) ? action : -1;
}

} // namespace

TEST(CSpamTrapFilter, FirstActiveRuleThatMatchesGivesTheAction)
{
    ScopedAppSettings keep;
    // off (sixth field N), deleted (second field Y), operators (a pattern of operators only),
    // nowhere (9 in its fourth field) and short (four fields) never match below; gamble comes
    // ahead of url, so it wins for a page that both match.
    theAppSettings.SetString(L"SpamTrapSettings", L"off\tN\tpills\t6\t0\tN\tY\n"
                                                  L"deleted\tY\tpills\t6\t0\tY\tY\n"
                                                  L"operators\tN\t&|\t6\t0\tY\tY\n"
                                                  L"gamble\tN\tcasino|poker\t6\t2\tY\tN\n"
                                                  L"url\tN\tspam.test\t1\t1\tY\tY\n"
                                                  L"nowhere\tN\tword\t9\t0\tY\tY\n"
                                                  L"short\tN\tpills\t6\n"
                                                  L"title\tN\tcheap&pills\t 2 \t7\tY\tY\n");
    CSpamTrapFilter filter;
    filter.LoadSettings();
    EXPECT_EQ(Check(filter, L"Online POKER room"), 2);
    EXPECT_EQ(Check(filter, L"Casino"), 2);
    // Only the URL holds spam.test; the url rule, with 1 in its fourth field, looks at the URL,
    // and the next line shows it ignores the text.
    EXPECT_EQ(Check(filter, L"clean page"), 1); // the URL rule
    EXPECT_EQ(Check(filter, L"spam.test pills", L"http://fine.test/"), -1);
    EXPECT_EQ(Check(filter, L"word", L"http://fine.test/"), -1);
    // The spaces around the 2 in the fourth field are tolerated, and cheap&pills matches a title
    // holding both words in another case.
    EXPECT_EQ(Check(filter, L"<title>Cheap Pills</title>", L"http://fine.test/"), 7);

    // An empty setting followed by LoadSettings drops every earlier rule.
    theAppSettings.SetString(L"SpamTrapSettings", L"");
    filter.LoadSettings();
    EXPECT_EQ(Check(filter, L"casino"), -1);
}

TEST(CSpamTrapFilter, MergeAddsOnlyNewServerRules)
{
    ScopedAppSettings keep;
    theAppSettings.SetString(L"SpamTrapSettings", L"A\tN\tx\t6\t0\tN\tN\n"
                                                  L"C\tN\tz\t6\t0\tY\tY");
    theAppSettings.SetString(L"SpamTrapSettingsServer", L"A\tN\tx2\t6\t1\tY\tN\n"
                                                        L"B\tN\ty\t6\t0\tY\tN\n"
                                                        L"C\tN\tz\t6\t0\tY\tN\n"
                                                        L"U\tN\tu\t6\t0\tY\tY");
    CSpamTrapFilter::MergeSpamTrapSettings();
    // Existing lines stay first and unchanged; the server's B and C are appended in order, while
    // the server's A and U are not.
    EXPECT_EQ(theAppSettings.GetString(L"SpamTrapSettings"), L"A\tN\tx\t6\t0\tN\tN\n"
                                                             L"C\tN\tz\t6\t0\tY\tY\n"
                                                             L"B\tN\ty\t6\t0\tY\tN\n"
                                                             L"C\tN\tz\t6\t0\tY\tN");

    // With no local rules, the server line becomes the whole setting, with no trailing newline.
    theAppSettings.SetString(L"SpamTrapSettings", L"");
    theAppSettings.SetString(L"SpamTrapSettingsServer", L"B\tN\ty\t6\t0\tY\tN");
    CSpamTrapFilter::MergeSpamTrapSettings();
    EXPECT_EQ(theAppSettings.GetString(L"SpamTrapSettings"), L"B\tN\ty\t6\t0\tY\tN");
}
