#include "engine/BANDWIDTH_LIMIT.h"

#include "engine/CDebugMonitor.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedSettings.h"
#include "tests/support/ThrottledDownloads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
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

// The rate tests' limits are per tenth of a second: the limiter lets one
// period's allowance through at once after downloads fell behind (a busy
// machine), and that burst must stay small beside the measured time.
constexpr std::uint32_t kRatePeriodMs = 100;

void SetRate(BANDWIDTH_LIMIT& limit, std::uint32_t bytesPerSecond)
{
    limit.SetLimit(bytesPerSecond / (1000 / kRatePeriodMs), kRatePeriodMs);
}

// Bytes the downloads received by a moment, as the monitor hub counted them.
struct Mark
{
    std::uint64_t bytes;
    std::chrono::steady_clock::time_point at;
};

// A mark that begins a measured time reads the clock before the bytes, one
// that ends it after them: this thread held up between the two readings can
// only lower the rate measured, never raise it.
Mark StartMarkAfter(std::chrono::milliseconds wait)
{
    std::this_thread::sleep_for(wait);
    const auto at = std::chrono::steady_clock::now();
    return {TheDebugMonitor().GetReceivedBytes(), at};
}

Mark EndMarkAfter(std::chrono::milliseconds wait)
{
    std::this_thread::sleep_for(wait);
    const std::uint64_t bytes = TheDebugMonitor().GetReceivedBytes();
    return {bytes, std::chrono::steady_clock::now()};
}

// Downloads may take a while to connect on a busy machine: the first mark is
// taken a second after more than a second's worth has arrived since begin.
Mark MarkOnceFlowing(std::uint64_t begin, std::uint32_t bytesPerSecond)
{
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (TheDebugMonitor().GetReceivedBytes() - begin <= bytesPerSecond &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    return StartMarkAfter(1s);
}

// Received bytes per second between two marks, as a share of the limit.
double RateOfLimit(const Mark& from, const Mark& to, std::uint32_t limitPerSecond)
{
    const std::chrono::duration<double> elapsed = to.at - from.at;
    return static_cast<double>(to.bytes - from.bytes) / elapsed.count() / limitPerSecond;
}

// The limit holds: never more than a tenth above it. Below it the test is
// looser, since a machine short of processor time may fall short of the limit
// by itself; a limiter that holds back far too much still fails.
void ExpectHeld(double rateOfLimit)
{
    EXPECT_LE(rateOfLimit, 1.1);
    EXPECT_GE(rateOfLimit, 0.8);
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
        std::uint32_t arriving = 0; // bytes that come after the advance, before the look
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
        {"short intervals add up to the limit's rate, never more",
         10,
         100,
         {{40, 0}, {40, 0}, {40, 1}, {40, 0}, {40, 1}, {400, 4}}},
        {"time without bytes is not credited to bytes that come after it",
         1000,
         500,
         {{60000, 500, 30000}, {0, 0}, {1000, 1000}, {500, 500}}},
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
                limit.AddBytes(c.steps[i].arriving);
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
    EXPECT_TRUE(Returned(waiter, kHangGuard));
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
        // A period of an hour: the waiter's own next look is far beyond the
        // guard, so only the release can end its wait.
        limit.SetLimit(1000, 3600000);
        limit.AddBytes(1000000);
        std::stop_source stop;
        auto waiter = WaitInThread(limit, stop.get_token());
        EXPECT_FALSE(Returned(waiter, 50ms)) << c.name;
        c.release(limit, stop);
        EXPECT_TRUE(Returned(waiter, kHangGuard)) << c.name;
    }
}

// Downloads of an endless page through the slots' download path, measured
// over ten seconds once they flow.
class BANDWIDTH_LIMITDownloads : public ::testing::TestWithParam<int>
{
};

TEST_P(BANDWIDTH_LIMITDownloads, HoldTheLimitWithinATenth)
{
    constexpr std::uint32_t kLimit = 2048 * 1024;
    LoopbackServer server;
    server.SetEndlessBody("/endless");
    BANDWIDTH_LIMIT limit;
    SetRate(limit, kLimit);
    const std::uint64_t begin = TheDebugMonitor().GetReceivedBytes();
    ThrottledDownloads downloads(limit, server.Url("/endless"), GetParam());

    const Mark from = MarkOnceFlowing(begin, kLimit);
    const Mark to = EndMarkAfter(10s);
    ExpectHeld(RateOfLimit(from, to, kLimit));
    EXPECT_EQ(downloads.Ended(), 0);
    for (HRESULT ending : downloads.Stop())
        EXPECT_EQ(ending, E_ABORT);
}

INSTANTIATE_TEST_SUITE_P(OneAndFifty, BANDWIDTH_LIMITDownloads, ::testing::Values(1, 50));

// A page sent 16 KB at a time with pauses of 3.5 s, under a limit that holds
// each piece after the first (whose bytes may come split) back for 3 s; the
// download allows 2 s of idle time. Counted as idle, the time held back
// would end it as soon as the second piece is let through.
TEST(BANDWIDTH_LIMIT, TimeHeldBackIsNotIdleTime)
{
    constexpr std::size_t kPiece = 16384;
    LoopbackServer server;
    server.SetSlowBody("/slow", std::string(3 * kPiece, 'x'), kPiece, 3500ms);
    BANDWIDTH_LIMIT limit;
    limit.SetLimit(kPiece * 2 / 7, 1000);
    ThrottledDownloads downloads(limit, server.Url("/slow"), 1, 2);
    EXPECT_EQ(downloads.Results(kHangGuardMs), std::vector<HRESULT>{S_OK});
}

TEST(BANDWIDTH_LIMIT, ALimitChangedDuringDownloadsHoldsFromTheNextPeriod)
{
    constexpr std::uint32_t kSlow = 1024 * 1024, kFast = 4 * kSlow;
    LoopbackServer server;
    server.SetEndlessBody("/endless");
    BANDWIDTH_LIMIT limit;
    SetRate(limit, kSlow);
    const std::uint64_t begin = TheDebugMonitor().GetReceivedBytes();
    ThrottledDownloads downloads(limit, server.Url("/endless"), 4);
    MarkOnceFlowing(begin, kSlow);

    for (std::uint32_t next : {kFast, kSlow}) {
        SetRate(limit, next);
        const Mark from = StartMarkAfter(1s);
        const Mark to = EndMarkAfter(3s);
        SCOPED_TRACE(std::to_string(next) + " bytes per second");
        ExpectHeld(RateOfLimit(from, to, next));
    }
    for (HRESULT ending : downloads.Stop())
        EXPECT_EQ(ending, E_ABORT);
}
