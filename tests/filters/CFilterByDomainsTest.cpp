#include "filters/CFilterByDomains.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/FilteredQueue.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Urls = std::vector<std::wstring>;

const Urls kLinks = {L"http://a.x.test/1", L"http://a.x.test/2", L"http://a.x.test/3",
                     L"http://b.x.test/1", L"http://c.y.test/1"};

} // namespace

// What goes out before any job ends, by "DLAlgoritm2", "ThreadsPerDomain" and
// "DomainLevel"; nothing loaded: one job per domain of two labels.
TEST(CFilterByDomains, JobsInWorkPerDomain)
{
    struct Case
    {
        const char* name;
        std::optional<bool> on; // nothing: no settings load
        int threads;
        int level;
        Urls handedOut;
    };
    const Case cases[] = {
        {"not loaded", std::nullopt, 0, 0, {L"http://a.x.test/1", L"http://c.y.test/1"}},
        {"two per host",
         true,
         2,
         0,
         {L"http://a.x.test/1", L"http://a.x.test/2", L"http://b.x.test/1", L"http://c.y.test/1"}},
        {"0 reads as 1",
         true,
         0,
         0,
         {L"http://a.x.test/1", L"http://b.x.test/1", L"http://c.y.test/1"}},
        {"level 1: two labels",
         true,
         2,
         1,
         {L"http://a.x.test/1", L"http://a.x.test/2", L"http://c.y.test/1"}},
        {"level 2: three labels",
         true,
         1,
         2,
         {L"http://a.x.test/1", L"http://b.x.test/1", L"http://c.y.test/1"}},
        {"off", false, 1, 1, kLinks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAppSettings settings;
        FilteredQueue queue;
        if (c.on) {
            theAppSettings.SetBool(L"DLAlgoritm2", *c.on);
            theAppSettings.SetNumber(L"ThreadsPerDomain", c.threads);
            theAppSettings.SetNumber(L"DomainLevel", c.level);
            queue.Reload();
        }
        queue.AddAll(kLinks);
        EXPECT_EQ(queue.HandOutAll(), c.handedOut);
    }
}

// A held domain goes again as soon as one of its jobs ends a phase, and only
// once for two phase ends of the same job.
TEST(CFilterByDomains, FinishedJobReleasesItsDomainOnce)
{
    ScopedAppSettings settings;
    theAppSettings.SetBool(L"DLAlgoritm2", true);
    theAppSettings.SetNumber(L"ThreadsPerDomain", 1);
    theAppSettings.SetNumber(L"DomainLevel", 1);
    FilteredQueue queue;
    queue.Reload();
    queue.AddAll(kLinks);
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.x.test/1", L"http://c.y.test/1"}));
    queue.FinishDownload(L"http://a.x.test/1");
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.x.test/2"}));
    queue.FinishParse(L"http://a.x.test/1");
    EXPECT_EQ(queue.HandOutAll(), Urls{});
    // An item put back to waiting (no slot took it) frees its place too.
    queue.Queue().MarkItemStatus(queue.Copy(L"http://a.x.test/2").id,
                                 CZelkQueueBase::kPhaseDownload, false, false);
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.x.test/2"}));
}
