#include "engine/BANDWIDTH_LIMIT.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The tick counter of the tests below: it moves only when a test moves it,
// so what drains is exact and a waiter can only leave when a test lets it.
std::atomic<std::uint32_t> g_tick{0};
std::uint32_t FakeTick()
{
    return g_tick.load();
}

constexpr int kHighKb = 300, kNormalKb = 200, kLowKb = 100;
constexpr BandwidthSchedule::WeekHour kMonday9{0, 9}, kMonday10{0, 10}, kSunday23{6, 23};

// Monday: hour 9 high, hour 10 low; the rest of the week normal.
std::wstring WeekLetters()
{
    std::wstring letters(168, L'M');
    letters[9] = L'H';
    letters[10] = L'L';
    return letters;
}

void SetLevels(bool useScheduler, int currentLimit, const std::wstring& letters)
{
    theAppSettings.SetNumber(L"HighLimit", kHighKb);
    theAppSettings.SetNumber(L"NormalLimit", kNormalKb);
    theAppSettings.SetNumber(L"LowLimit", kLowKb);
    theAppSettings.SetBool(L"UseScheduler", useScheduler);
    theAppSettings.SetNumber(L"CurrentLimit", currentLimit);
    theAppSettings.SetString(L"SchedulerItems", letters);
}

std::future<void> WaitInThread(BANDWIDTH_LIMIT& limit, std::stop_token stop = {})
{
    return std::async(std::launch::async, [&limit, stop] { limit.WaitForBandwidth(stop); });
}

bool Returned(std::future<void>& waiter, std::chrono::milliseconds within = 0ms)
{
    return waiter.wait_for(within) == std::future_status::ready;
}

} // namespace

TEST(BANDWIDTH_LIMIT, TakesItsLimitFromTheSettings)
{
    const struct
    {
        const char* name;
        bool useScheduler;
        int currentLimit;
        std::wstring letters;
        std::uint32_t limit;
        bool schedulerOn;
    } cases[] = {
        {"level high", false, 1, WeekLetters(), kHighKb * 1024, false},
        {"level normal", false, 2, WeekLetters(), kNormalKb * 1024, false},
        {"level low", false, 3, WeekLetters(), kLowKb * 1024, false},
        {"no level", false, 0, WeekLetters(), 0, false},
        {"an unknown level", false, 4, WeekLetters(), 0, false},
        {"the schedule's hour", true, 1, WeekLetters(), kLowKb * 1024, true},
        {"a schedule one letter short", true, 1, WeekLetters().substr(1), 0, true},
    };
    ScopedSettings keep(theAppSettings);
    for (const auto& c : cases) {
        SetLevels(c.useScheduler, c.currentLimit, c.letters);
        BANDWIDTH_LIMIT limit(FakeTick);
        limit.ApplySchedule(kMonday10);
        EXPECT_EQ(limit.GetLimit(), c.limit) << c.name;
        EXPECT_EQ(limit.GetPeriod(), 1000u) << c.name;
        EXPECT_EQ(limit.IsSchedulerOn(), c.schedulerOn) << c.name;
    }
}

TEST(BANDWIDTH_LIMIT, FollowsTheScheduleUntilStoppedAndAgainAfterTheNextLoad)
{
    ScopedSettings keep(theAppSettings);
    SetLevels(true, 2, WeekLetters());
    BANDWIDTH_LIMIT limit(FakeTick);

    limit.ApplySchedule(kMonday9);
    EXPECT_EQ(limit.GetLimit(), kHighKb * 1024u);
    limit.ApplySchedule(kMonday10);
    EXPECT_EQ(limit.GetLimit(), kLowKb * 1024u);
    limit.ApplySchedule(kSunday23);
    EXPECT_EQ(limit.GetLimit(), kNormalKb * 1024u);

    // A stop makes it unlimited, whatever hour comes, until a run start
    // reloads the schedule.
    limit.SetLimit(0, 1000);
    limit.ApplySchedule(kMonday9);
    EXPECT_EQ(limit.GetLimit(), 0u);
    limit.LoadSchedule();
    limit.ApplySchedule(kMonday9);
    EXPECT_EQ(limit.GetLimit(), kHighKb * 1024u);
    EXPECT_TRUE(limit.IsSchedulerOn());
}

TEST(BANDWIDTH_LIMIT, DrainsAtTheLimitsRateAcrossTheTickWrap)
{
    struct Step
    {
        std::uint32_t advanceMs;
        std::uint32_t transferred; // what GetTransferredBytes answers then
    };
    const struct
    {
        const char* name;
        std::uint32_t limit; // bytes per 1000 ms
        std::uint32_t backlog;
        std::vector<Step> steps;
    } cases[] = {
        {"a share of the limit per elapsed time, at most the limit per call, the rest later",
         10000,
         25000,
         {{300, 3000}, {0, 0}, {2000, 10000}, {0, 10000}, {1000, 2000}, {1000, 0}}},
        {"short intervals add up", 10, 100, {{40, 0}, {40, 1}, {40, 0}, {40, 1}}},
        {"unlimited: everything at once", 0, 25000, {{0, 25000}, {1000, 0}}},
    };
    ScopedSettings keep(theAppSettings);
    SetLevels(false, 0, L"");
    for (std::uint32_t start : {1000u, 0xFFFFFF00u}) {
        for (const auto& c : cases) {
            g_tick = start;
            BANDWIDTH_LIMIT limit(FakeTick);
            limit.SetCounting(true);
            limit.SetLimit(c.limit, 1000);
            limit.AddBytes(c.backlog);
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                g_tick += c.steps[i].advanceMs;
                EXPECT_EQ(limit.GetTransferredBytes(), c.steps[i].transferred)
                    << c.name << ", step " << i << ", tick starting at " << start;
            }
        }
    }
}

TEST(BANDWIDTH_LIMIT, NothingCountsWhileCountingIsOff)
{
    BANDWIDTH_LIMIT limit(FakeTick);
    limit.SetLimit(10000, 1000);
    limit.AddBytes(5000);
    g_tick += 1000;
    EXPECT_EQ(limit.GetTransferredBytes(), 0u);
}

TEST(BANDWIDTH_LIMIT, HoldsADownloadUntilItsExcessHasDrained)
{
    // 30720 bytes at once under 10240 bytes per second: two seconds' wait.
    BANDWIDTH_LIMIT limit(FakeTick);
    limit.SetLimit(10240, 1000);
    limit.AddBytes(30720);
    auto waiter = WaitInThread(limit);

    g_tick += 1000;
    limit.Drain();
    EXPECT_FALSE(Returned(waiter));
    g_tick += 999;
    limit.Drain();
    EXPECT_FALSE(Returned(waiter));
    g_tick += 1;
    limit.Drain();
    EXPECT_TRUE(Returned(waiter, 5s));
}

TEST(BANDWIDTH_LIMIT, ReleasesAWaitingDownloadAtOnceWhenTheLimitChangesOrItStops)
{
    const struct
    {
        const char* name;
        std::function<void(BANDWIDTH_LIMIT&, std::stop_source&)> release;
    } cases[] = {
        {"the run stops: unlimited", [](BANDWIDTH_LIMIT& l, auto&) { l.SetLimit(0, 1000); }},
        {"a higher level", [](BANDWIDTH_LIMIT& l, auto&) { l.SetLimit(1 << 20, 1000); }},
        {"a lower level", [](BANDWIDTH_LIMIT& l, auto&) { l.SetLimit(10, 1000); }},
        {"the download is aborted", [](BANDWIDTH_LIMIT&, auto& stop) { stop.request_stop(); }},
    };
    for (const auto& c : cases) {
        BANDWIDTH_LIMIT limit(FakeTick);
        limit.SetLimit(1000, 1000);
        limit.AddBytes(1000000);
        std::stop_source stop;
        auto waiter = WaitInThread(limit, stop.get_token());
        EXPECT_FALSE(Returned(waiter, 50ms)) << c.name;
        c.release(limit, stop);
        EXPECT_TRUE(Returned(waiter, 5s)) << c.name;
    }
}
