#include "filters/CAntiSpamFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/FilteredQueue.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Urls = std::vector<std::wstring>;

class CAntiSpamFilterTest : public ::testing::Test
{
protected:
    // Request windows on, the per-domain thread filter off so it stays out
    // of the way.
    void Load(const std::wstring& list, bool on = true)
    {
        theAppSettings.SetBool(L"UseAntispam", on);
        theAppSettings.SetString(L"AntiSpamList", list);
        theAppSettings.SetBool(L"DLAlgoritm2", false);
        queue.Reload();
    }

    ScopedAppSettings settings;
    FilteredQueue queue;
};

} // namespace

// A host at its request limit is passed over; its jobs go once the window has
// run out, counted from the start or the last phase end of each request. No
// job has to end for that: time alone releases the host.
TEST_F(CAntiSpamFilterTest, HostAtItsLimitWaitsUntilRequestsExpire)
{
    Load(L"< default >\t2\t15\t0");
    queue.AddAll({L"http://a.test/1", L"http://a.test/2", L"http://a.test/3", L"http://b.test/1",
                  L"http://a.test/4"});
    EXPECT_EQ(queue.HandOutAll(),
              (Urls{L"http://a.test/1", L"http://a.test/2", L"http://b.test/1"}));

    queue.AdvanceMs(10000);
    queue.FinishDownload(L"http://a.test/1"); // its window starts again now
    queue.AdvanceMs(5001);                    // a.test/2 has expired, a.test/1 has not
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.test/3"}));
    queue.AdvanceMs(15000);
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.test/4"}));
}

// Exactly the window: a request counts until more than its window has passed.
TEST_F(CAntiSpamFilterTest, RequestCountsForItsWholeWindow)
{
    Load(L"< default >\t1\t15\t0");
    queue.AddAll({L"http://a.test/1", L"http://a.test/2"});
    EXPECT_EQ(queue.HandOut(), L"http://a.test/1");
    queue.AdvanceMs(15000);
    EXPECT_EQ(queue.HandOut(), L"");
    queue.AdvanceMs(1);
    EXPECT_EQ(queue.HandOut(), L"http://a.test/2");
}

// Listed sites get their own window and limit; others the default row's.
TEST_F(CAntiSpamFilterTest, ListedSitesHaveTheirOwnWindows)
{
    Load(L"< default >\t1\t10\t0\nslow.test\t1\t60\nfast.test\t3\t10");
    queue.AddAll({L"http://slow.test/1", L"http://slow.test/2", L"http://fast.test/1",
                  L"http://fast.test/2", L"http://fast.test/3", L"http://fast.test/4",
                  L"http://other.test/1", L"http://other.test/2"});
    EXPECT_EQ(queue.HandOutAll(),
              (Urls{L"http://slow.test/1", L"http://fast.test/1", L"http://fast.test/2",
                    L"http://fast.test/3", L"http://other.test/1"}));
    queue.AdvanceMs(10001);
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://fast.test/4", L"http://other.test/2"}));
    queue.AdvanceMs(50000);
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://slow.test/2"}));
}

// The fourth column limits the jobs in work per host; a finished job makes
// room at once, and a second phase end of the same job counts only once.
// A listed host with limit 0 has none.
TEST_F(CAntiSpamFilterTest, ThreadLimitsHoldUntilAJobEnds)
{
    Load(L"< default >\t100\t15\t1\nfree.test\t100\t15\t0");
    queue.AddAll({L"http://a.test/1", L"http://a.test/2", L"http://a.test/3", L"http://free.test/1",
                  L"http://free.test/2"});
    EXPECT_EQ(queue.HandOutAll(),
              (Urls{L"http://a.test/1", L"http://free.test/1", L"http://free.test/2"}));
    queue.FinishDownload(L"http://a.test/1");
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.test/2"}));
    queue.FinishParse(L"http://a.test/1");
    EXPECT_EQ(queue.HandOutAll(), Urls{});
    queue.FinishDownload(L"http://a.test/2");
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.test/3"}));
}

// Switched off, neither limit holds anything, but jobs are still counted:
// switched on at the next run, the requests made meanwhile count.
TEST_F(CAntiSpamFilterTest, OffHoldsNothingButCounts)
{
    Load(L"< default >\t1\t15\t1", false);
    queue.AddAll({L"http://a.test/1", L"http://a.test/2", L"http://a.test/3"});
    EXPECT_EQ(queue.HandOut(), L"http://a.test/1");
    EXPECT_EQ(queue.HandOut(), L"http://a.test/2");
    Load(L"< default >\t2\t15\t0");
    EXPECT_EQ(queue.HandOut(), L"");
}

// The queue's reset forgets requests and jobs in work.
TEST_F(CAntiSpamFilterTest, ClearedQueueForgetsRequests)
{
    Load(L"< default >\t1\t15\t1");
    queue.AddAll({L"http://a.test/1", L"http://a.test/2"});
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.test/1"}));
    queue.Queue().ClearQueue();
    queue.AddAll({L"http://a.test/3"});
    EXPECT_EQ(queue.HandOutAll(), (Urls{L"http://a.test/3"}));
}

// Jobs without a host key are never held nor counted.
TEST_F(CAntiSpamFilterTest, JobWithoutHostKeyPasses)
{
    Load(L"< default >\t1\t15\t1");
    CAntiSpamFilter filter([] { return std::uint64_t{5}; });
    filter.LoadSettings();
    ZK_JOB job;
    job.id = 1;
    job.url = L"file:///tmp/a.html";
    int value = 0;
    for (int start = 0; start < 3; ++start) {
        EXPECT_FALSE(filter.IsJobHeld(job, value));
        filter.OnJobStarted(job);
        ++job.id;
    }
}

// A job put back and started again has two requests; a phase end renews both.
TEST_F(CAntiSpamFilterTest, PhaseEndRenewsEveryRequestOfTheJob)
{
    Load(L"< default >\t2\t15\t0");
    queue.AddAll({L"http://a.test/1", L"http://a.test/2"});
    EXPECT_EQ(queue.HandOut(), L"http://a.test/1");
    queue.AdvanceMs(10000);
    const std::uint32_t id = queue.Copy(L"http://a.test/1").id;
    // No slot took it: back to waiting.
    queue.Queue().MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, false, false);
    EXPECT_EQ(queue.HandOut(), L"http://a.test/1");
    queue.AdvanceMs(10000);
    queue.FinishDownload(L"http://a.test/1");
    queue.AdvanceMs(15000);
    EXPECT_EQ(queue.HandOut(), L"");
    queue.AdvanceMs(1);
    EXPECT_EQ(queue.HandOut(), L"http://a.test/2");
}
