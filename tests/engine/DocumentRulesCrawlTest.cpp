// The document rules on a real crawl over three loopback hosts: a
// replacement makes an address of "name [at] site.de", a pre-processing
// rule skips the pages of a gambling site and blocks it, and a keyword
// formula on the title withholds the links of the pages that lack it.
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineGlobals.h"
#include "engine/PendingParserCalls.h"
#include "filters/LinkFilters.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "processing/SchemesLoader.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NotifyRecorder.h"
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

std::set<std::wstring> Emails(const CZelkMainCore& core)
{
    std::set<std::wstring> emails;
    for (CZelkResultsBase* store : core.GetResultsList()) {
        for (int row = 0; store->GetName() == L"Email.Result" && row < store->GetRowCount(); ++row)
            emails.insert(store->GetRow(row)->fields.at(0));
    }
    return emails;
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
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", 1);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theAppSettings.SetBool(L"UseReplacement", true);
    theAppSettings.SetString(L"ReplacementList", L"*\t [at] \t@");
    theAppSettings.SetString(L"SpamTrapSettings", L"gamble\tN\tcasino|poker\t6\t2\tY\tY");
    for (const wchar_t* name : {L"UseUrl", L"ScanEmail", L"UseKeywordsFilter"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"KeywordsList", L"(cheap|discount)&hotel\t2");
    theProjectSettings.SetNumber(L"KeywordsActionLinks", 0);
    theProjectSettings.SetNumber(L"KeywordsActionResults", 2);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(home.Url("/index.html")));

    const auto schemes = FindBuiltinResource("schemes.xml");
    ASSERT_TRUE(schemes);
    std::wstring failure;
    ASSERT_TRUE(LoadAllSchemes(FromUtf8(*schemes), &failure)) << failure;
    NotifyRecorder notes;
    ASSERT_TRUE(EngineGlobals::Create());
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    ASSERT_TRUE(ApplyProjectSettings(core));
    core.ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core.StartProcess();
    ASSERT_TRUE(notes.WaitForNotifications(1));

    CZelkQueueBase& queue = core.GetQueue();
    const auto item = [&](const LoopbackServer& host, const std::string& path) {
        std::unique_ptr<ZK_JOB> copy;
        queue.GetItemCopy(CZelkQueueBase::GetUrlId(FromUtf8(host.Url(path))), copy);
        return copy;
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
    EXPECT_EQ(Emails(core), std::set<std::wstring>{L"name@site.de"});

    EXPECT_TRUE(EngineGlobals::Destroy());
    theAppSettings.Clear();
    theProjectSettings.Clear();
    ReloadDocumentRules(); // no rules for the tests after this one
}
