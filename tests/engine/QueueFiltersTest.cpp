// The queue's own filters at work: links found on pages offered as the
// parsers offer them (the link filters first, then the queue), under depth,
// per-domain and queue-link rule settings; and whole runs of the core under
// depth, per-domain and request-rate limits.
#include "engine/CZelkQueueBase.h"

#include "engine/DownloadErrors.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/UrlHelpers.h"
#include "tests/support/CoreRig.h"
#include "tests/support/FakeListControl.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Urls = std::vector<std::wstring>;
using Site = std::map<std::wstring, Urls>;

// A found link as a parser builds it from the page it was found on.
std::unique_ptr<ZK_JOB> FoundLink(const ZK_JOB& page, const std::wstring& url)
{
    auto link = std::make_unique<ZK_JOB>();
    link->url = url;
    link->parent = page.id;
    link->deep = page.deep + 1;
    link->dom_dp = page.dom_dp;
    if (IsSearchPageUrl(page.url)) {
        link->deep = 1;
    } else {
        link->dom_id = GetDomainHash(url, 0);
        if (link->dom_id != 0 && page.dom_id != 0 && link->dom_id != page.dom_id)
            ++link->dom_dp;
    }
    return link;
}

class QueueFiltersTest : public ::testing::Test
{
protected:
    QueueFiltersTest()
    {
        for (int view = 0; view < 4; ++view)
            queue.AttachListCtrl(&controls[view], &controls[view], view);
    }
    void SetUp() override { theProjectSettings.Clear(); }
    void TearDown() override { theProjectSettings.Clear(); }

    // Offers the link as a parser does; its id, or 0 when it was not added.
    std::uint32_t Offer(const ZK_JOB& page, const std::wstring& url)
    {
        auto link = FoundLink(page, url);
        if (!queue.CheckLinkFilters(&page, *link))
            return 0;
        return queue.AddItem(link, link->stat);
    }

    // Downloads every page the queue hands out and offers its links.
    void Crawl(const std::wstring& start, const Site& site)
    {
        auto job = std::make_unique<ZK_JOB>();
        job->url = start;
        ASSERT_NE(queue.AddItem(job, JS_WAITING), 0u);
        std::unique_ptr<ZK_JOB> page;
        while (const std::uint32_t id = queue.GetNextAvailableItem(page)) {
            if (const auto links = site.find(page->url); links != site.end())
                for (const std::wstring& url : links->second)
                    Offer(*page, url);
            queue.MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
        }
    }

    Urls Rows(int view)
    {
        Urls urls;
        std::unique_ptr<ZK_JOB> job;
        for (int row = 0; queue.GetItemCopyByRow(&controls[view], row, job); ++row)
            urls.push_back(job->url);
        return urls;
    }

    FakeListControl controls[4];
    CZelkQueueBase queue;
};

const Site kSite = {
    {L"http://a.test/",
     {L"http://a.test/1", L"http://a.test/2", L"http://a.test/3", L"http://b.test/"}},
    {L"http://a.test/1", {L"http://a.test/1/x", L"http://c.test/"}},
    {L"http://b.test/", {L"http://b.test/1", L"http://b.test/2", L"http://a.test/"}},
    {L"http://b.test/1", {L"http://b.test/1/1"}},
    {L"http://c.test/", {L"http://c.test/1", L"http://d.test/"}},
    {L"search://engine/?q=contact", {L"http://a.test/", L"http://b.test/"}},
};

// The queue's four views (all, processed, bad, skipped) attached for a run.
class RunViews
{
public:
    explicit RunViews(CZelkQueueBase& queue) : m_queue(queue)
    {
        for (int view = 0; view < 4; ++view)
            queue.AttachListCtrl(&m_controls[view], &m_controls[view], view);
    }

    // The view's URLs, sorted.
    Urls Sorted(int view)
    {
        Urls urls;
        std::unique_ptr<ZK_JOB> job;
        for (int row = 0; m_queue.GetItemCopyByRow(&m_controls[view], row, job); ++row)
            urls.push_back(job->url);
        std::sort(urls.begin(), urls.end());
        return urls;
    }

private:
    CZelkQueueBase& m_queue;
    FakeListControl m_controls[4];
};

} // namespace

TEST_F(QueueFiltersTest, CrawlStaysWithinDepthAndPerDomainLimits)
{
    struct Case
    {
        const char* name;
        std::vector<const wchar_t*> flags;
        std::vector<std::pair<const wchar_t*, int>> numbers;
        const wchar_t* start;
        Urls processed, skipped;
    };
    // clang-format off
    const Case cases[] = {
        {"two links deep, two links a domain, the rest skipped",
         {L"DPL_UseLimit", L"DPD_UseDocumentPerDomainLimit"},
         {{L"DPL_Limit", 2}, {L"DPD_DocumentPerDomainLimit", 2}, {L"DPD_DocumentLimitAction", 1}},
         L"http://a.test/",
         {L"http://a.test/", L"http://a.test/1", L"http://b.test/", L"http://c.test/", L"http://b.test/1"},
         {L"http://a.test/2", L"http://a.test/3", L"http://a.test/1/x", L"http://b.test/2"}},
        {"two links a domain, the rest refused; one change of domain",
         {L"DPD_UseLimit", L"DPD_UseDocumentPerDomainLimit"},
         {{L"DPD_Limit", 1}, {L"DPD_DocumentPerDomainLimit", 2}},
         L"http://a.test/",
         {L"http://a.test/", L"http://a.test/1", L"http://b.test/", L"http://c.test/", L"http://b.test/1", L"http://c.test/1"},
         {}},
        // The search is where the crawl starts: its results are one link deep.
        {"search results within one link, staying on their sites",
         {L"DPL_UseLimit", L"DPD_NoExternal"}, {{L"DPL_Limit", 1}},
         L"search://engine/?q=contact",
         {L"search://engine/?q=contact", L"http://a.test/", L"http://b.test/"},
         {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue.ClearQueue();
        theProjectSettings.Clear();
        for (const wchar_t* flag : c.flags)
            theProjectSettings.SetBool(flag, true);
        for (const auto& [key, value] : c.numbers)
            theProjectSettings.SetNumber(key, value);
        queue.ReloadFilters();
        Crawl(c.start, kSite);
        EXPECT_EQ(Rows(1), c.processed);
        EXPECT_EQ(Rows(3), c.skipped);
        EXPECT_TRUE(Rows(2).empty());
        EXPECT_EQ(queue.GetCount(), static_cast<int>(c.processed.size() + c.skipped.size()));
    }
}

TEST_F(QueueFiltersTest, QueueLinkRulesActOnTheDomainLists)
{
    theProjectSettings.SetBool(L"UseQueueLinksFilter", true);
    theProjectSettings.SetString(L"QueueLinksFilter", L"Block\tc.test\tN\tx\t6\t5\n"
                                                      L"Ignore\tb.test\tN\tx\t4\t5\n"
                                                      L"Refuse\ta.test\tN\tstop\t2\t5\n"
                                                      L"Skip\td.test\tN\thold\t3\t5\n"
                                                      L"Drop\t*\tN\tlogout\t0\t5\n");
    queue.ReloadFilters();
    ZK_JOB home;
    home.url = L"http://home.test/";
    home.dom_id = GetDomainHash(home.url, 0);
    const auto state = [this](std::uint32_t id) -> std::string {
        std::unique_ptr<ZK_JOB> job;
        if (!queue.GetItemCopy(id, job))
            return "none";
        if (job->stat == JS_WAITING)
            return "waiting";
        return job->err == JOB_SKIPPED_THIS_SCAN ? "skipped"
               : job->err == JOB_SKIPPED_BY_RULE ? "skipped by rule"
                                                 : "?";
    };

    const std::uint32_t c1 = Offer(home, L"http://c.test/1");
    const std::uint32_t cx = Offer(home, L"http://c.test/x");
    EXPECT_EQ(state(c1), "none") << "the blocked domain's waiting links go";
    EXPECT_EQ(state(cx), "waiting") << "the link that blocked it stays";
    EXPECT_EQ(Offer(home, L"http://c.test/2"), 0u);
    EXPECT_NE(theProjectSettings.GetString(L"BlockDomains").find(L"c.test\t16\t0\t"),
              std::wstring::npos);

    const std::uint32_t b1 = Offer(home, L"http://b.test/1");
    const std::uint32_t bx = Offer(home, L"http://b.test/x");
    EXPECT_EQ(state(b1), "skipped by rule");
    EXPECT_EQ(state(bx), "skipped");
    EXPECT_EQ(state(Offer(home, L"http://b.test/2")), "skipped");
    EXPECT_NE(theProjectSettings.GetString(L"IgnoreDomains").find(L"b.test\t16\t0\t"),
              std::wstring::npos);

    EXPECT_EQ(state(Offer(home, L"http://a.test/stop")), "skipped");
    EXPECT_EQ(Offer(home, L"http://a.test/more"), 0u) << "the domain's further links refused";

    EXPECT_EQ(state(Offer(home, L"http://d.test/hold")), "skipped");
    EXPECT_EQ(state(Offer(home, L"http://d.test/more")), "skipped");

    EXPECT_EQ(Offer(home, L"http://e.test/logout"), 0u);
    auto start = std::make_unique<ZK_JOB>();
    start->url = L"http://e.test/logout";
    EXPECT_NE(queue.AddItem(start, JS_WAITING), 0u) << "start links are never judged by rules";
}

// A run of the core over three hosts: two links deep, three links a host and
// the rest skipped. The first page's links enter the queue one by one and a
// may be downloaded before b is in; a is held until b has started, so a/1,
// found on a, comes after b whichever download ends first.
TEST(QueueFiltersRun, CrawlKeepsToDepthAndPerHostLimits)
{
    CoreRig rig(3);
    RunViews views(rig.queue);
    const std::wstring two = L"http://127.0.0.2/", three = L"http://127.0.0.3/",
                       four = L"http://127.0.0.4/";
    rig.AddPage(two, {two + L"a", two + L"b", two + L"c", two + L"d", three});
    rig.script.Add(two + L"a", {TransportScript::Hold(), TransportScript::Page({two + L"a/1"})});
    rig.AddPage(two + L"b", {four + L"deep"});
    rig.AddPage(three, {three + L"x", three + L"y"});
    rig.AddPage(three + L"x", {three + L"x/z"});
    rig.script.Add(four + L"deep", {TransportScript::Failure(INET_E_OBJECT_NOT_FOUND)});
    rig.AddStart({two});
    theProjectSettings.SetBool(L"DPL_UseLimit", true);
    theProjectSettings.SetNumber(L"DPL_Limit", 2);
    theProjectSettings.SetBool(L"DPD_UseDocumentPerDomainLimit", true);
    theProjectSettings.SetNumber(L"DPD_DocumentPerDomainLimit", 3);
    theProjectSettings.SetNumber(L"DPD_DocumentLimitAction", 1);
    rig.Run();
    ASSERT_TRUE(rig.script.WaitForHeld(1));
    ASSERT_TRUE(rig.script.WaitForStarted(3)); // two, a, then b: the first waiting
    EXPECT_EQ(rig.script.Started()[2], two + L"b");
    rig.script.ReleaseHeld();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();

    EXPECT_EQ(views.Sorted(1),
              (Urls{two, two + L"a", two + L"b", three, three + L"x", three + L"y"}));
    EXPECT_EQ(views.Sorted(2), Urls{four + L"deep"});
    EXPECT_EQ(views.Sorted(3), (Urls{two + L"a/1", two + L"c", two + L"d"}));
    EXPECT_EQ(rig.queue.GetCount(), 10) << "the link three deep never entered";
}

// The same limits and a request-rate limit over three loopback hosts, through
// the real download slots: links two deep, three links a host (the rest
// skipped), at most two requests a host in any second, and a missing page.
// A page is its links, one a line. Each host's links are found along one line
// of descent and a host's limit is reached before a page that finds more of
// its links can be fetched, so the lists do not depend on which download ends
// first; only the waits do.
TEST(QueueFiltersRun, LoopbackCrawlKeepsToDepthPerHostAndRequestRateLimits)
{
    using namespace std::chrono_literals;
    constexpr std::size_t kRequestsPerWindow = 2;
    constexpr auto kWindow = 1s;
    LoopbackServer a{"127.0.0.2"}, b{"127.0.0.3"}, c{"127.0.0.4"};
    const auto page = [](LoopbackServer& host, const std::string& path,
                         std::initializer_list<std::string> links) {
        std::string body;
        for (const std::string& link : links)
            body += link + "\n";
        host.SetPage(path, body, "text/plain");
    };
    page(a, "/", {"/missing", "/contact", b.Url("/"), c.Url("/")});
    page(a, "/contact", {"/", "/contact/form"});
    page(b, "/", {"/1", "/2", "/3", "/4", a.Url("/contact")});
    page(b, "/1", {"/1/more"});
    page(b, "/2", {"/"});
    page(c, "/", {"/deep", b.Url("/")});
    page(c, "/deep", {"/deep/er", a.Url("/")});
    a.SetReply("/missing", {404, {}, ""}); // a 404 with a page of its own counts as done

    CoreRig rig(4, CoreRig::Slots::Real);
    RunViews views(rig.queue);
    theProjectSettings.SetBool(L"DPL_UseLimit", true);
    theProjectSettings.SetNumber(L"DPL_Limit", 2);
    theProjectSettings.SetBool(L"DPD_UseDocumentPerDomainLimit", true);
    theProjectSettings.SetNumber(L"DPD_DocumentPerDomainLimit", 3);
    theProjectSettings.SetNumber(L"DPD_DocumentLimitAction", 1);
    theAppSettings.SetBool(L"UseAntispam", true);
    // Every host: two requests in a window of one second, no thread limit.
    theAppSettings.SetString(L"AntiSpamList", L"< default >\t2\t1\t0");
    rig.AddStart({FromUtf8(a.Url("/"))});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1, 60s));
    rig.EndCore();

    const auto urls = [](const LoopbackServer& host, std::initializer_list<std::string> paths) {
        Urls list;
        for (const std::string& path : paths)
            list.push_back(FromUtf8(host.Url(path)));
        return list;
    };
    const auto sorted = [](std::vector<Urls> parts) {
        Urls all;
        for (const Urls& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(views.Sorted(1), sorted({urls(a, {"/", "/contact"}), urls(b, {"/", "/1", "/2"}),
                                       urls(c, {"/", "/deep"})}));
    EXPECT_EQ(views.Sorted(2), urls(a, {"/missing"}));
    EXPECT_EQ(views.Sorted(3), sorted({urls(a, {"/contact/form"}), urls(b, {"/3", "/4"})}));
    EXPECT_EQ(rig.queue.GetCount(), 11) << "the links three deep never entered";

    // Each processed or missing page fetched once, nothing else; and no host
    // ever got more requests inside one window than the limit lets through.
    // A request's window runs on from the end of its download, which comes
    // after the server read it, so this holds on the server's clock however
    // slowly the machine goes, as long as no request takes a whole window to
    // reach its server.
    const std::pair<const LoopbackServer*, std::vector<std::string>> fetched[] = {
        {&a, {"/", "/contact", "/missing"}}, {&b, {"/", "/1", "/2"}}, {&c, {"/", "/deep"}}};
    for (const auto& [host, paths] : fetched) {
        SCOPED_TRACE(host->Address());
        std::vector<std::string> requested;
        std::vector<std::chrono::steady_clock::time_point> arrivals;
        for (const RecordedRequest& request : host->Requests()) {
            requested.push_back(request.path);
            arrivals.push_back(request.arrived);
        }
        std::sort(requested.begin(), requested.end());
        EXPECT_EQ(requested, paths);
        std::sort(arrivals.begin(), arrivals.end());
        for (std::size_t i = 0; i + kRequestsPerWindow < arrivals.size(); ++i)
            EXPECT_GT(arrivals[i + kRequestsPerWindow] - arrivals[i], kWindow);
    }
}

// A site that redirects every page: the item a redirect adds downloads at
// once, and counts against the site's thread limit like any other, so the
// site never has more of its pages downloading than the limit.
TEST(QueueFiltersRun, RedirectTargetsCountAgainstTheSitesThreadLimit)
{
    constexpr int kPages = 8;
    constexpr int kThreadLimit = 2;
    LoopbackServer site{"127.0.0.2"};
    std::mutex lock;
    std::condition_variable changed;
    int landing = 0;
    int most = 0;
    for (int i = 0; i < kPages; ++i) {
        const std::string page = "/p" + std::to_string(i);
        site.SetRedirect(page, 302, page + "-moved");
        // Each landing page stays until one more than the limit is being
        // fetched at once, or a while has passed without that.
        site.SetHandler(page + "-moved", [&](const httplib::Request&, httplib::Response& response) {
            std::unique_lock held(lock);
            most = std::max(most, ++landing);
            changed.notify_all();
            changed.wait_for(held, std::chrono::milliseconds(300),
                             [&] { return landing > kThreadLimit; });
            --landing;
            response.set_content("\n", "text/plain");
        });
    }
    CoreRig rig(kPages, CoreRig::Slots::Real);
    theAppSettings.SetBool(L"UseAntispam", true);
    theAppSettings.SetString(L"AntiSpamList",
                             L"< default >\t100000\t1\t" + std::to_wstring(kThreadLimit));
    for (int i = 0; i < kPages; ++i)
        rig.AddStart({FromUtf8(site.Url("/p" + std::to_string(i)))});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();
    EXPECT_EQ(site.Requests().size(), 2u * kPages);
    std::scoped_lock held(lock);
    EXPECT_LE(most, kThreadLimit);
}
