// Browser emulation on a real crawl: a page that writes its address by
// script yields it only where emulation is on for its site, the script's src
// is never fetched, and a looping page costs only itself.
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkIEParserManager.h"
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
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NotifyRecorder.h"
#include "tests/support/PseudoSchemes.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

// The inline script builds the mailto address from separate pieces, so the whole address appears
// only once the script has run. /never.js is served, but the crawls expect it never to be
// requested.
const std::string kScriptedPage =
    "<html><body><script src=\"/never.js\"></script>"
    "<script>document.write('<a href=\"mailto:'+'info'+'@'+'example.org\">mail</a>')</script>"
    "</body></html>";

// What one crawl produced, read after the run has ended and before the engine is destroyed.
struct Crawl
{
    // The first field of each row in the Email.Result store; as a set, an address found twice
    // counts once.
    std::set<std::wstring> emails;
    // How many requests the server received for /never.js.
    std::size_t scriptRequests = 0;
    std::vector<NotifyRecorder::Popup> popups;
    bool ended = false; // the run ended within the guard
};

// Eleven pages that each hold a script and an address.
constexpr int kHeldPages = 11;

// For example, n = 3 gives "/held3.html".
std::string HeldPagePath(int n)
{
    return "/held" + std::to_string(n) + ".html";
}

// The defaults describe a trusted site with emulation on; each test overrides only the fields it
// needs, by designated initializers.
struct Run
{
    const char* host = "127.0.0.2";
    bool emulation = true;
    std::wstring trusted = L"127.0.0.2";
    std::string worker = TestPath(ZELK_SCRIPT_WORKER);
    std::string index = kScriptedPage;
    // Written to JScriptWorkerDeadline; tests that must end by other means set it beyond the hang
    // guard.
    int deadlineMs = 8000;
    // Written to MaxThreads.
    int slots = 2;
    // Runs on the test's thread while the crawl goes on.
    std::function<void(CZelkMainCore&)> during = {};
};

// Every page is served on every run; only the index's links decide which ones the crawl reaches.
// Both settings stores and the status are reset and filled before ApplyProjectSettings and
// StartProcess run, and cleared again after EngineGlobals::Destroy, so one case cannot leak into
// the next.
Crawl CrawlSite(const Run& run)
{
    LoopbackServer site{run.host};
    site.SetPage("/index.html", run.index);
    // The loop never ends, but the address is plain text, so it can be found without the script.
    site.SetPage("/loop.html", "<script>while (true) {}</script><p>x@example.net</p>");
    site.SetPage("/never.js", "document.write('fetched')");
    // The link to /after.html is plain markup, so it can be found even after the script is
    // stopped.
    site.SetPage("/slow.html", "<script>while (true) {}</script><a href=\"/after.html\">next</a>");
    // This address exists only when the script runs, which shows that a new worker handled the
    // page.
    site.SetPage("/after.html",
                 "<script>document.write('<a href=\"mailto:'+'after'+'@'+'example.org\">')</script>");
    // Scripts with nothing to find, to give the crawl more scripted pages.
    for (const char* path : {"/x1.html", "/x2.html"})
        site.SetPage(path, "<script>var a = 1;</script>");
    // Each held page has its address in plain text, so it is found even when its script is
    // cancelled.
    for (int n = 0; n < kHeldPages; ++n) {
        site.SetPage(HeldPagePath(n),
                     "<script>var a = 1;</script><p>held" + std::to_string(n) + "@example.net</p>");
    }

    ScopedPseudoSchemes pseudoSchemes;
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", run.slots);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theAppSettings.SetNumber(L"JScriptWorkerDeadline", run.deadlineMs);
    theProjectSettings.SetBool(L"UseUrl", true);
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetBool(L"UseJScriptMachine", run.emulation);
    theProjectSettings.SetString(L"JscriptTrustedSites", run.trusted);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(site.Url("/index.html")));

    Crawl crawl;
    const auto schemes = FindBuiltinResource("schemes.xml");
    std::wstring failure;
    // Non-fatal checks, because ASSERT macros cannot be used in a function that returns a Crawl; a
    // failed load still lets the run and its cleanup go on.
    EXPECT_TRUE(schemes && LoadAllSchemes(FromUtf8(*schemes), &failure)) << failure;
    NotifyRecorder notes;
    EXPECT_TRUE(EngineGlobals::Create());
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    core.GetParserManager()->GetIEParserManager().SetWorkerPath(run.worker);
    EXPECT_TRUE(ApplyProjectSettings(core));
    core.ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core.StartProcess();
    // Called before the wait, so it acts on the crawl while it runs, for example to stop it or
    // cancel workers.
    if (run.during)
        run.during(core);
    // The run counts as ended at the first notification; ended stays false if none arrives within
    // the recorder's wait.
    crawl.ended = notes.WaitForNotifications(1);
    EXPECT_TRUE(crawl.ended);

    for (CZelkResultsBase* store : core.GetResultsList()) {
        // The loop condition skips every store except Email.Result; each of its rows adds its
        // first field.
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

// Script workers that read each page and never answer, for one test.
class HangingWorkers
{
public:
    // Copying is deleted below, since a copy's destructor would unset the variable while the
    // original still needs it.
    HangingWorkers() { setenv("ZELK_FAKE_WORKER", "hang", 1); }
    ~HangingWorkers() { unsetenv("ZELK_FAKE_WORKER"); }
    HangingWorkers(const HangingWorkers&) = delete;
    HangingWorkers& operator=(const HangingWorkers&) = delete;
};

// True once the pool reports exactly borrowed workers in use and waiting pages queued, within
// kHangGuard; false otherwise.
bool WaitForPool(CZelkMainCore& core, int borrowed, int waiting)
{
    return core.GetParserManager()->GetIEParserManager().WaitForPool(
        [&](int b, int w) { return b == borrowed && w == waiting; }, kHangGuard);
}

// waitpid(-1, WNOHANG) fails with ECHILD only when the process has no children at all. A running
// worker (return 0) or an unreaped one (its pid) makes this false.
bool NoChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

// Scripts run only with emulation on and the host in the trusted list: the second case's host is
// not listed, and the third has emulation off. In every case the external script is never fetched
// and no worker is left.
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
        const Crawl crawl = CrawlSite({.host = c.host, .emulation = c.emulation, .trusted = c.trusted});
        EXPECT_EQ(crawl.emails.count(L"info@example.org"), c.found ? 1u : 0u) << c.host;
        EXPECT_EQ(crawl.scriptRequests, 0u);
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(BrowserEmulationCrawl, ALoopingPageCostsOnlyItself)
{
    // Both addresses are found: the loop does not block the index's scripted address, and the
    // looping page's own address is still read from its plain text.
    const Crawl crawl = CrawlSite({.index = kScriptedPage + "<a href=\"/loop.html\">loop</a>"});
    EXPECT_EQ(crawl.emails, (std::set<std::wstring>{L"info@example.org", L"x@example.net"}));
    EXPECT_TRUE(NoChildLeft());
}

// A page still scripting at its deadline (set below the worker's own limit)
// has its worker killed and is parsed unscripted; the page it links to,
// found only then, is scripted by a new worker process.
TEST(BrowserEmulationCrawl, APagePastItsDeadlineCostsItsWorkerAndTheNextPageGetsANewOne)
{
    const Crawl crawl = CrawlSite(
        {.index = kScriptedPage + "<a href=\"/slow.html\">slow</a>", .deadlineMs = 4000});
    EXPECT_EQ(crawl.emails,
              (std::set<std::wstring>{L"info@example.org", L"after@example.org"}));
    EXPECT_TRUE(NoChildLeft());
}

TEST(BrowserEmulationCrawl, AMissingWorkerLetsTheCrawlFinishWithOnePopup)
{
    // The worker cannot start, yet four scripted pages produce only one popup, and the looping
    // page's plain address is still found.
    const Crawl crawl = CrawlSite({.worker = "/nonexistent/JScriptThread",
                                   .index = kScriptedPage + "<a href=\"/loop.html\">a</a>"
                                            "<a href=\"/x1.html\">b</a><a href=\"/x2.html\">c</a>"});
    EXPECT_EQ(crawl.popups.size(), 1u);
    EXPECT_EQ(crawl.emails.count(L"x@example.net"), 1u);
}

// Ten pages are scripted at once; the eleventh waits until a worker is given
// back, then gets one. Every page is then parsed, unscripted, as its request
// is cancelled.
TEST(BrowserEmulationCrawl, ElevenPagesAtOnceTakeTenWorkersAndOneWaits)
{
    // Declared first, so the variable is set for the whole crawl.
    HangingWorkers hanging;
    std::string index = "<html><body>";
    for (int n = 0; n < kHeldPages; ++n)
        index += "<a href=\"" + HeldPagePath(n) + "\">p</a>";
    index += "</body></html>";
    const auto cancelAll = [](CZelkMainCore& core) {
        for (int n = 0; n < CZelkIEParserManager::kWorkers; ++n)
            core.GetParserManager()->GetIEParserManager().CancelWorker(n);
    };
    // Six download slots, and a deadline beyond the guard, so within WaitForPool's wait only the
    // cancellations can free a worker.
    const Crawl crawl = CrawlSite(
        {.worker = TestPath(ZELK_FAKE_SCRIPT_WORKER),
         .index = index,
         .deadlineMs = 2 * kHangGuardMs,
         .slots = 6,
         .during = [&](CZelkMainCore& core) {
             // Ten workers out and the eleventh page waiting.
             ASSERT_TRUE(WaitForPool(core, 10, 1));
             core.GetParserManager()->GetIEParserManager().CancelWorker(3);
             ASSERT_TRUE(WaitForPool(core, 10, 0)) << "the eleventh page took the released worker";
             cancelAll(core);
         }});
    EXPECT_EQ(crawl.emails.size(), static_cast<std::size_t>(kHeldPages));
    // Cancelled scripts raise no popup.
    EXPECT_TRUE(crawl.popups.empty());
    EXPECT_TRUE(NoChildLeft());
}

// Stop while a page's script hangs ends the run: the deadline lies beyond the
// guard, so only the stop can have ended it.
TEST(BrowserEmulationCrawl, StopDuringAHungScriptEndsTheRun)
{
    HangingWorkers hanging;
    const Crawl crawl = CrawlSite({.worker = TestPath(ZELK_FAKE_SCRIPT_WORKER),
                                   .deadlineMs = 2 * kHangGuardMs,
                                   .during = [](CZelkMainCore& core) {
                                       // Stop is sent only once a worker is in use, so it lands
                                       // while the script hangs.
                                       ASSERT_TRUE(WaitForPool(core, 1, 0));
                                       core.StopProcess();
                                   }});
    EXPECT_TRUE(crawl.ended);
    // The index's only address is written by its script, which never ran to the end.
    EXPECT_TRUE(crawl.emails.empty());
    EXPECT_TRUE(NoChildLeft());
}
