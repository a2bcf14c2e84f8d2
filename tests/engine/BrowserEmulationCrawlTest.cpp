// Browser emulation on a real crawl: a page that writes its address by
// script yields it only where emulation is on for its site, the script's src
// is never fetched, and a looping page costs only itself.
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkParserManager.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineGlobals.h"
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

#include <cerrno>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

const std::string kScriptedPage =
    "<html><body><script src=\"/never.js\"></script>"
    "<script>document.write('<a href=\"mailto:'+'info'+'@'+'example.org\">mail</a>')</script>"
    "</body></html>";

struct Crawl
{
    std::set<std::wstring> emails;
    std::size_t scriptRequests = 0;
    std::vector<NotifyRecorder::Popup> popups;
};

Crawl CrawlSite(const char* host, bool emulation, const std::wstring& trusted,
                const std::string& workerPath, const std::string& extraPage = {})
{
    LoopbackServer site{host};
    site.SetPage("/index.html", kScriptedPage + extraPage);
    site.SetPage("/loop.html", "<script>while (true) {}</script><p>x@example.net</p>");
    site.SetPage("/never.js", "document.write('fetched')");
    for (const char* path : {"/x1.html", "/x2.html"})
        site.SetPage(path, "<script>var a = 1;</script>");

    ScopedPseudoSchemes pseudoSchemes;
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", 2);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theAppSettings.SetNumber(L"JScriptWorkerDeadline", 8000);
    theProjectSettings.SetBool(L"UseUrl", true);
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetBool(L"UseJScriptMachine", emulation);
    theProjectSettings.SetString(L"JscriptTrustedSites", trusted);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(site.Url("/index.html")));

    Crawl crawl;
    const auto schemes = FindBuiltinResource("schemes.xml");
    std::wstring failure;
    EXPECT_TRUE(schemes && LoadAllSchemes(FromUtf8(*schemes), &failure)) << failure;
    NotifyRecorder notes;
    EXPECT_TRUE(EngineGlobals::Create());
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    core.GetParserManager()->GetIEParserManager().SetWorkerPath(workerPath);
    EXPECT_TRUE(ApplyProjectSettings(core));
    core.ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core.StartProcess();
    EXPECT_TRUE(notes.WaitForNotifications(1));

    for (CZelkResultsBase* store : core.GetResultsList()) {
        for (int row = 0; store->GetName() == L"Email.Result" && row < store->GetRowCount(); ++row)
            crawl.emails.insert(store->GetRow(row)->fields.at(0));
    }
    crawl.scriptRequests = site.Requests("/never.js").size();
    crawl.popups = notes.Popups();
    EXPECT_TRUE(EngineGlobals::Destroy());
    theAppSettings.Clear();
    theProjectSettings.Clear();
    return crawl;
}

bool NoChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

TEST(BrowserEmulationCrawl, OnlyTrustedSitesHaveTheirScriptsRun)
{
    const struct
    {
        const char* host;
        bool emulation;
        const wchar_t* trusted;
        bool found;
    } cases[] = {
        {"127.0.0.2", true, L"127.0.0.2", true},
        {"127.0.0.3", true, L"127.0.0.2", false},
        {"127.0.0.2", false, L"127.0.0.2", false},
    };
    for (const auto& c : cases) {
        const Crawl crawl = CrawlSite(c.host, c.emulation, c.trusted, ZELK_SCRIPT_WORKER);
        EXPECT_EQ(crawl.emails.count(L"info@example.org"), c.found ? 1u : 0u) << c.host;
        EXPECT_EQ(crawl.scriptRequests, 0u);
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(BrowserEmulationCrawl, ALoopingPageCostsOnlyItself)
{
    const Crawl crawl = CrawlSite("127.0.0.2", true, L"127.0.0.2", ZELK_SCRIPT_WORKER,
                                  "<a href=\"/loop.html\">loop</a>");
    EXPECT_EQ(crawl.emails, (std::set<std::wstring>{L"info@example.org", L"x@example.net"}));
    EXPECT_TRUE(NoChildLeft());
}

TEST(BrowserEmulationCrawl, AMissingWorkerLetsTheCrawlFinishWithOnePopup)
{
    const Crawl crawl = CrawlSite("127.0.0.2", true, L"127.0.0.2", "/nonexistent/JScriptThread",
                                  "<a href=\"/loop.html\">a</a><a href=\"/x1.html\">b</a>"
                                  "<a href=\"/x2.html\">c</a>");
    EXPECT_EQ(crawl.popups.size(), 1u);
    EXPECT_EQ(crawl.emails.count(L"x@example.net"), 1u);
}
