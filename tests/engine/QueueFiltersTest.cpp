// The queue's own filters at work: links found on pages offered as the
// parsers offer them (the link filters first, then the queue), under depth,
// per-domain and queue-link rule settings.
#include "engine/CZelkQueueBase.h"

#include "engine/DownloadErrors.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "tests/support/CoreRig.h"
#include "tests/support/FakeListControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
// the rest skipped. Pages of one host are found on one page, so the counts do
// not depend on which download ends first.
TEST(QueueFiltersRun, CrawlKeepsToDepthAndPerHostLimits)
{
    CoreRig rig(3);
    FakeListControl views[4];
    for (int view = 0; view < 4; ++view)
        rig.queue.AttachListCtrl(&views[view], &views[view], view);
    const std::wstring two = L"http://127.0.0.2/", three = L"http://127.0.0.3/",
                       four = L"http://127.0.0.4/";
    rig.AddPage(two, {two + L"a", two + L"b", two + L"c", two + L"d", three});
    rig.AddPage(two + L"a", {two + L"a/1"});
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
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();

    const auto rows = [&](int view) {
        Urls urls;
        std::unique_ptr<ZK_JOB> job;
        for (int row = 0; rig.queue.GetItemCopyByRow(&views[view], row, job); ++row)
            urls.push_back(job->url);
        std::sort(urls.begin(), urls.end());
        return urls;
    };
    EXPECT_EQ(rows(1), (Urls{two, two + L"a", two + L"b", three, three + L"x", three + L"y"}));
    EXPECT_EQ(rows(2), Urls{four + L"deep"});
    EXPECT_EQ(rows(3), (Urls{two + L"a/1", two + L"c", two + L"d"}));
    EXPECT_EQ(rig.queue.GetCount(), 10) << "the link three deep never entered";
}
