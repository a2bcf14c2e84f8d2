/*
 * Tests the real download path against loopback HTTP servers through a CoreRig with real slots.
 * The checks cover a two-host crawl that must run fifty downloads at once and fetch each page
 * once, the status and error code stored on queue items for redirects, refusals and failures, Stop
 * aborting fifty idle downloads within a second, the end of the core freeing a slot whose download
 * never answers, and idle time-outs on trickling servers. TwoHostSite builds the pages and counts
 * the requests each one got. Its Barrier holds every hub's answer until all fifty hubs have been
 * requested.
 */
#include "engine/CTransportIMoniker.h"
#include "engine/CZelkStatus.h"
#include "engine/DownloadErrors.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/CoreRig.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Number of hubs in the site, and also the number of idle downloads in the stop test, which
// expects exactly this many to be busy at once.
constexpr int kHubs = 50;

std::wstring W(const std::string& text)
{
    return FromUtf8(text);
}

// Lets count requests through together, so they are known to run at once.
class Barrier
{
public:
    // m_count is how many arrivals it takes to open the barrier.
    explicit Barrier(int count) : m_count(count) {}

    void Arrive()
    {
        std::unique_lock lock(m_lock);
        // The arrival that reaches the count opens the barrier for good and wakes every waiter;
        // any later arrival finds the predicate already true and passes at once.
        if (++m_arrived >= m_count) {
            m_opened = true;
            m_changed.notify_all();
        }
        // The wait is bounded by kHangGuard, so a barrier that never fills still lets its handlers
        // answer; Opened then stays false and the test fails instead of hanging.
        m_changed.wait_for(lock, kHangGuard, [this] { return m_opened; });
    }
    bool Opened()
    {
        std::scoped_lock lock(m_lock);
        return m_opened;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    const int m_count;
    int m_arrived = 0;
    bool m_opened = false;
};

// A site of link lists on two loopback hosts: the root lists fifty hubs, each
// hub two leaves (shared with its neighbour) and the root, each leaf the root.
// The hubs answer only once all fifty are being fetched.
class TwoHostSite
{
public:
    TwoHostSite()
    {
        std::string hubs;
        for (int i = 0; i < kHubs; ++i)
            hubs += "hub" + std::to_string(i) + "\n";
        AddPage(0, "/", Expand(hubs));
        for (int i = 0; i < kHubs; ++i) {
            const std::string leaves = "leaf" + std::to_string(i) + "\nleaf" +
                                       std::to_string((i + 1) % kHubs) + "\n";
            // The body is built once, when the handler is registered. Arrive blocks the server's
            // handler thread until all fifty hubs are being fetched.
            Host(i).SetHandler("/hub" + std::to_string(i),
                               [this, body = Expand(leaves) + Url(0, "/") + "\n"](
                                   const httplib::Request&, httplib::Response& response) {
                                   m_hubs.Arrive();
                                   response.set_content(body, "text/plain");
                               });
            AddPage(i, "/leaf" + std::to_string(i), Url(0, "/") + "\n");
        }
    }

    std::string Url(int host, const std::string& path) const { return Host(host).Url(path); }
    // Every page of the site with the number of requests it got.
    std::vector<std::pair<std::string, std::size_t>> RequestCounts() const
    {
        // The root comes first, then one hub and one leaf per index, giving 1 + 2 * 50 = 101
        // entries. This matches the queue count the crawl test expects.
        std::vector<std::pair<std::string, std::size_t>> counts{{Url(0, "/"), 0}};
        for (int i = 0; i < kHubs; ++i) {
            counts.push_back({Url(i, "/hub" + std::to_string(i)), 0});
            counts.push_back({Url(i, "/leaf" + std::to_string(i)), 0});
        }
        // Each URL is credited to the host whose origin it starts with (rfind at position 0). The
        // path after that origin is what the server's request log is keyed by.
        for (auto& [url, count] : counts)
            for (const LoopbackServer* host : {&m_first, &m_second})
                if (url.rfind(host->Origin(), 0) == 0)
                    count = host->Requests(url.substr(host->Origin().size())).size();
        return counts;
    }
    bool HubsRanAtOnce() { return m_hubs.Opened(); }

private:
    // Page 7 maps to m_second and page 0 to m_first.
    LoopbackServer& Host(int page) { return page % 2 ? m_second : m_first; }
    const LoopbackServer& Host(int page) const { return page % 2 ? m_second : m_first; }
    void AddPage(int page, const std::string& path, const std::string& body)
    {
        Host(page).SetPage(path, body, "text/plain");
    }
    // "hub3" -> the absolute URL of page hub3 on its host.
    std::string Expand(const std::string& names) const
    {
        // Each name must end with a newline, as every caller here builds them. The digits in the
        // name select the host, so "hub3" expands to hub3's URL on the second host.
        std::string out;
        std::size_t start = 0;
        while (start < names.size()) {
            const std::size_t end = names.find('\n', start);
            const std::string name = names.substr(start, end - start);
            // The number is parsed from the first digit on, so "leaf12" gives 12.
            const int index = std::stoi(name.substr(name.find_first_of("0123456789")));
            out += Url(index, "/" + name) + "\n";
            start = end + 1;
        }
        return out;
    }

    LoopbackServer m_first{"127.0.0.1"};
    LoopbackServer m_second{"127.0.0.2"};
    Barrier m_hubs{kHubs};
};

TEST(CTransportIMoniker, CrawlsALoopbackSiteWithFiftySlotsFetchingEachPageOnce)
{
    TwoHostSite site;
    CoreRig rig(CZelkDownloadManager::kSlotCount, CoreRig::Slots::Real);
    rig.AddStart({W(site.Url(0, "/"))});
    rig.Run();
    // The single notification is the end-of-run popup.
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_TRUE(site.HubsRanAtOnce());
    for (const auto& [url, count] : site.RequestCounts())
        EXPECT_EQ(count, 1u) << url;
    // 101 items, so no page was queued twice, even though each leaf is linked from two hubs and
    // the root from every page.
    EXPECT_EQ(rig.queue.GetCount(), 1 + 2 * kHubs);
    EXPECT_EQ(rig.queue.GetWaitingCount(), 0);
    const auto hub = rig.Item(W(site.Url(7, "/hub7")));
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->stat, JS_DONE);
    // hub7 lists leaf7, leaf8 and the root, so three links.
    EXPECT_EQ(hub->i_lnk, 3);
}

TEST(CTransportIMoniker, OutcomesReachTheQueueItems)
{
    LoopbackServer server;
    // The chain is /moved (302) to /moved-again (301) to /landing. Each redirecting hop's item is
    // expected to end as done with JOB_REDIRECTED.
    server.SetRedirect("/moved", 302, "/moved-again");
    server.SetRedirect("/moved-again", 301, "/landing");
    server.SetPage("/landing", "\n", "text/plain");
    server.SetReply("/secret", HttpReply{403, {{"Content-Type", "text/x-secret"}}, "no"});
    CoreRig rig(1, CoreRig::Slots::Real);
    // Nothing is expected to listen on loopback port 1, so this URL should fail with
    // INET_E_CANNOT_CONNECT.
    rig.AddStart({W(server.Url("/moved")), W(server.Url("/secret")), L"http://127.0.0.1:1/"});
    // As if a web page had led to a local file (the parsers do not queue it).
    auto local = std::make_unique<ZK_JOB>();
    local->url = L"file:///etc/hostname";
    local->ref = W(server.Url("/landing"));
    local->parent = 1;
    local->deep = 1;
    rig.queue.AddItem(local, JS_WAITING);
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));

    const struct
    {
        std::wstring url;
        std::int32_t stat;
        HRESULT err;
    } cases[] = {
        {W(server.Url("/moved")), JS_DONE, JOB_REDIRECTED},
        {W(server.Url("/moved-again")), JS_DONE, JOB_REDIRECTED},
        {W(server.Url("/landing")), JS_DONE, S_OK},
        {L"file:///etc/hostname", JS_FAILED, E_ACCESSDENIED},
        {W(server.Url("/secret")), JS_FAILED, INET_E_SECURITY_PROBLEM},
        {L"http://127.0.0.1:1/", JS_FAILED, INET_E_CANNOT_CONNECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto item = rig.Item(c.url);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->stat, c.stat);
        EXPECT_EQ(item->err, c.err);
    }
    // A connection that never opened leaves the item's MIME type empty.
    EXPECT_EQ(rig.Item(L"http://127.0.0.1:1/")->mime, L"");
    // /landing is reached only through the redirect chain, yet it is fetched once.
    EXPECT_EQ(server.Requests("/landing").size(), 1u);
}

TEST(CTransportIMoniker, StopAbortsDownloadsInFlightWithinASecond)
{
    LoopbackServer server;
    CoreRig rig(CZelkDownloadManager::kSlotCount, CoreRig::Slots::Real);
    for (int i = 0; i < kHubs; ++i) {
        // Idle paths never answer, so each of these downloads stays busy until it is aborted.
        server.SetIdle("/idle" + std::to_string(i));
        rig.AddStart({W(server.Url("/idle" + std::to_string(i)))});
    }
    rig.Run();
    // All fifty requests have reached the server, so every download is known to be in flight
    // before Stop.
    ASSERT_TRUE(server.WaitForRequests(kHubs, kHangGuard));
    CZelkDownloadManager& downloads = *rig.core->GetDownloadManager();
    ASSERT_EQ(downloads.GetBusyCount(), kHubs);

    const Clock::time_point stop = Clock::now();
    rig.Stop();
    // No event tells of the last abort, so the test looks every few
    // milliseconds; the bound is the point of this test. Each look reads the
    // clock before the count: a look held up on a busy machine can only make
    // the downloads seem quicker, never slower.
    Clock::time_point lastBusy = stop;
    // The loop ends when nothing is busy or the guard runs out. lastBusy holds the time of the
    // last look that still saw a busy download.
    for (Clock::time_point look = stop; look - stop < kHangGuard; look = Clock::now()) {
        if (downloads.GetBusyCount() == 0)
            break;
        lastBusy = look;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(downloads.GetBusyCount(), 0);
    EXPECT_LT(lastBusy - stop, 1s);
    EXPECT_EQ(downloads.GetFreeSlotCount(), CZelkDownloadManager::kSlotCount);
    // Aborted items go back to waiting, all fifty of them.
    EXPECT_EQ(rig.queue.GetWaitingCount(), kHubs);
}

TEST(CTransportIMoniker, EndOfTheCoreReleasesSlotsWithDownloadsRunning)
{
    LoopbackServer server;
    server.SetIdle("/idle");
    CoreRig rig(2, CoreRig::Slots::Real);
    // Beyond the guard: only the end of the core can end the download in time.
    theAppSettings.SetNumber(L"DLTimeout", 2 * kHangGuard.count());
    rig.AddStart({W(server.Url("/idle"))});
    rig.Run();
    ASSERT_TRUE(server.WaitForRequests(1, kHangGuard));
    const Clock::time_point end = Clock::now();
    rig.EndCore();
    // EndCore must return well before the download's own time-out could end it.
    EXPECT_LT(Clock::now() - end, kHangGuard);
}

} // namespace

namespace {

TEST(CTransportIMoniker, TricklingServersTimeOutSoEveryOtherPageIsFetchedAndTheRunEnds)
{
    constexpr int kPages = 100;
    LoopbackServer trickles("127.0.0.2");
    LoopbackServer pages("127.0.0.3");
    CoreRig rig(CZelkDownloadManager::kSlotCount, CoreRig::Slots::Real);
    // Time enough for a loaded machine to answer an ordinary page.
    theAppSettings.SetNumber(L"DLTimeout", 5);
    // One trickling download per slot, queued ahead of the pages, so they can fill every slot. The
    // pages can then start only as trickles time out after DLTimeout.
    for (int i = 0; i < CZelkDownloadManager::kSlotCount; ++i) {
        trickles.SetTrickle("/t" + std::to_string(i));
        rig.AddStart({W(trickles.Url("/t" + std::to_string(i)))});
    }
    for (int i = 0; i < kPages; ++i) {
        pages.SetPage("/p" + std::to_string(i), "\n", "text/plain");
        rig.AddStart({W(pages.Url("/p" + std::to_string(i)))});
    }
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    for (int i = 0; i < kPages; ++i)
        EXPECT_EQ(rig.Item(W(pages.Url("/p" + std::to_string(i))))->stat, JS_DONE) << i;
    const auto trickle = rig.Item(W(trickles.Url("/t0")));
    EXPECT_EQ(trickle->stat, JS_FAILED);
    // A trickle that never finishes ends with the time-out code rather than a success.
    EXPECT_EQ(trickle->err, INET_E_CONNECTION_TIMEOUT);
}

} // namespace
