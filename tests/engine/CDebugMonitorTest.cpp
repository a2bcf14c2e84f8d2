/*
 * Tests CDebugMonitor, which keeps the rows, slots and counters shown while a crawl runs. The
 * first tests drive a bare monitor: parsing rows handed out first-free-first, a fixed table of
 * download slots, counters that never drop below zero, size texts, the parsing thread limit read
 * from settings, and a results-limit flag that is taken once. The last two reach it through the
 * shared TheDebugMonitor(), first from a results store and then from a whole CoreRig crawl, whose
 * totals must agree with the queue and the store. Cases that switch theZelkStatus to running set
 * it back to stopped before they end.
 */
#include "engine/CDebugMonitor.h"

#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/CoreRig.h"
#include "tests/support/HangGuard.h"
#include "tests/support/OneFieldStore.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Short names for the process states used in the case tables below.
constexpr auto kRunning = CZelkStatus::PS_RUNNING;
constexpr auto kPaused = CZelkStatus::PS_PAUSED;
constexpr auto kStopped = CZelkStatus::PS_STOPPED;

// Both values are written on every call, so a case with use false still stores its limit and must
// be ignored by the monitor.
void SetResultsLimit(bool use, int limit)
{
    theProjectSettings.SetBool(L"UseResultsLimit", use);
    theProjectSettings.SetNumber(L"ResultsLimit", limit);
}

// Indices of the busy parsing rows, in table order, so a count of them is the number of rows in
// use.
std::vector<int> BusyRows(const CDebugMonitor& monitor)
{
    std::vector<int> rows;
    const auto table = monitor.GetParsingRows();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].busy)
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

// Empty slots are dropped and the rest sorted, so the result compares equal to the start URLs
// whichever slot each download took.
std::vector<std::wstring> BusyDownloads(const CDebugMonitor& monitor)
{
    std::vector<std::wstring> urls;
    for (const std::wstring& url : monitor.GetDownloadRows()) {
        if (!url.empty())
            urls.push_back(url);
    }
    std::sort(urls.begin(), urls.end());
    return urls;
}

} // namespace

// SetParsingRow takes the row by reference: a row of -1 is filled in with the row handed out, and
// a null URL frees the row it names.
TEST(CDebugMonitor, ParsingWorkersShareRowsFirstFreeFirst)
{
    CDebugMonitor monitor;
    // Every worker starts with -1, so each of the 51 calls asks for a row; with none freed yet,
    // worker i gets row i.
    std::vector<int> rows(51, -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        monitor.SetParsingRow(L"http://example.com/", 100 + i, rows[i]);
        EXPECT_EQ(rows[i], static_cast<int>(i)) << "the 51st worker gets a new row 50";
    }

    // Freeing leaves the number in the caller's variable; only the table entry becomes free.
    monitor.SetParsingRow(nullptr, 0, rows[7]);
    EXPECT_EQ(rows[7], 7) << "the worker keeps its row number";
    int next = -1;
    // The new worker asks with -1 and gets 7, the lowest free row, although row 51 at the end was
    // never used.
    monitor.SetParsingRow(L"http://example.com/next", 2048, next);
    EXPECT_EQ(next, 7) << "the next worker reuses the freed row";
    const auto table = monitor.GetParsingRows();
    ASSERT_EQ(table.size(), 51u);
    EXPECT_EQ(table[7].url, L"http://example.com/next");
    EXPECT_EQ(table[7].size, 2048u);

    // Freeing a row twice, or one never handed out, changes nothing else.
    for (int row : {50, 50, -1, 51, 1000})
        monitor.SetParsingRow(nullptr, 0, row);
    // After row 50 is freed (twice) and the invalid rows -1, 51 and 1000 are ignored, rows 0 to 49
    // stay busy, row 7 with the new worker; freeing does not shrink the table, which keeps 51
    // rows.
    EXPECT_EQ(BusyRows(monitor).size(), 50u);
    EXPECT_EQ(monitor.GetParsingRows().size(), 51u);
    EXPECT_EQ(monitor.GetParsingRows()[50].url, L"");
}

// Below 1024 the size is given in bytes, then in whole kilobytes by integer division (2047 shows 1
// KB, 1048575 shows 1023 KB), then in megabytes with two decimals: 10 * 1048576 + 5243 is
// 10.005000 MB, shown as 10.01. Every text starts with a space.
TEST(CDebugMonitor, ShowsDocumentSizesInBytesKilobytesAndMegabytes)
{
    const struct
    {
        std::uint64_t size;
        const wchar_t* text;
    } cases[] = {
        {0, L" 0"},
        {1023, L" 1023"},
        {1024, L" 1 KB"},
        {2047, L" 1 KB"},
        {1048575, L" 1023 KB"},
        {1048576, L" 1.00 MB"},
        {1572864, L" 1.50 MB"},
        {10 * 1048576 + 5243, L" 10.01 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDebugMonitor::DocumentSizeText(c.size), c.text) << c.size;
}

// The download table has 50 slots; index 50 and index -1 are ignored, and a null URL clears slot
// 0.
TEST(CDebugMonitor, KeepsTheSlotsUrlsAndCountsThatNeverGoBelowZero)
{
    CDebugMonitor monitor;
    monitor.SetDownloadRow(L"http://example.com/a", 0);
    monitor.SetDownloadRow(L"http://example.com/b", 49);
    monitor.SetDownloadRow(L"http://example.com/outside", 50);
    monitor.SetDownloadRow(L"http://example.com/outside", -1);
    monitor.SetDownloadRow(nullptr, 0);
    const auto rows = monitor.GetDownloadRows();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0], L"");
    EXPECT_EQ(rows[49], L"http://example.com/b");

    // These three calls come before any start, so the counters stay at 0 rather than going
    // negative, and the later starts and add count up from there.
    monitor.OnDownloadFinished();
    monitor.OnParsingFinished();
    monitor.OnResultRemoved();
    monitor.OnDownloadStarted();
    monitor.OnParsingStarted();
    monitor.OnParsingStarted();
    monitor.OnResultAdded();
    EXPECT_EQ(monitor.GetActiveDownloads(), 1);
    EXPECT_EQ(monitor.GetActiveParses(), 2);
    EXPECT_EQ(monitor.GetResultsCount(), 1);
}

// Without CustomPTLimit the limit is twice MaxThreads (10 gives 20, 50 gives 100); with it,
// NumParsingThreads is used but never below MaxThreads (4 gives 10, 30 gives 30).
TEST(CDebugMonitor, ReadsTheParsingThreadLimitAtTheStartOfARun)
{
    const struct
    {
        int maxThreads;
        bool custom;
        int parsingThreads;
        int limit;
    } cases[] = {
        {10, false, 4, 20}, // twice the downloads
        {10, true, 4, 10},  // never below the downloads
        {10, true, 30, 30},
        {50, false, 0, 100},
    };
    ScopedSettings keep(theAppSettings);
    CDebugMonitor monitor;
    for (const auto& c : cases) {
        theAppSettings.SetNumber(L"MaxThreads", c.maxThreads);
        theAppSettings.SetBool(L"CustomPTLimit", c.custom);
        theAppSettings.SetNumber(L"NumParsingThreads", c.parsingThreads);
        // The limit is read when the monitor is reset, so the settings are written first.
        monitor.ResetThreadMonitor();
        EXPECT_EQ(monitor.GetParsingThreadLimit(), c.limit) << c.maxThreads << " " << c.custom;
    }
}

// The flag is raised only when the limit is on and above zero, the project is running and the
// count has reached the limit, whether a result was just added or removed. For example, twelve
// results added while stopped raise nothing; once running, one removal leaves 11, which is at
// least 10, and raises it.
TEST(CDebugMonitor, FlagsTheResultsLimitReachedDuringARun)
{
    const struct
    {
        const char* name;
        bool use;
        int limit;
        std::uint32_t state;
        int added;
        int removed; // then, with the project running
        bool flagged;
    } cases[] = {
        {"reached", true, 10, kRunning, 10, 0, true},
        {"one short", true, 10, kRunning, 9, 0, false},
        {"switched off", false, 10, kRunning, 20, 0, false},
        {"a limit of 0 means none", true, 0, kRunning, 20, 0, false},
        {"a paused project", true, 10, kPaused, 10, 0, false},
        {"checked on removal too", true, 10, kStopped, 12, 1, true},
        {"removed below the limit", true, 10, kStopped, 10, 1, false},
    };
    ScopedSettings keep(theProjectSettings);
    for (const auto& c : cases) {
        SetResultsLimit(c.use, c.limit);
        // A new monitor for each case, so every count starts at zero.
        CDebugMonitor monitor;
        theZelkStatus.SetProcessStatus(c.state);
        for (int i = 0; i < c.added; ++i)
            monitor.OnResultAdded();
        // The project is set running only now, so additions made while paused or stopped are
        // counted but never checked.
        if (c.removed)
            theZelkStatus.SetProcessStatus(kRunning);
        for (int i = 0; i < c.removed; ++i)
            monitor.OnResultRemoved();

        // Taking the flag clears it, so the second take is false in every case.
        EXPECT_EQ(monitor.TakeResultsLimitReached(), c.flagged) << c.name;
        EXPECT_FALSE(monitor.TakeResultsLimitReached()) << c.name << ": taken once";
        EXPECT_EQ(theZelkStatus.GetProcessStatus(), c.removed ? kRunning : c.state)
            << c.name << ": counting stops nothing itself";
    }
    theZelkStatus.SetProcessStatus(kStopped);
}

// The store reports to the shared monitor: the repeated address adds no row and is not counted, so
// two results stay below the limit of 3 until a third distinct one reaches it. Removing rows 0 and
// 1 brings the count back down to 1.
TEST(CDebugMonitor, AResultStoreCountsItsResultsAndRemovalsHere)
{
    ScopedSettings keep(theProjectSettings);
    SetResultsLimit(true, 3);
    CDebugMonitor& monitor = TheDebugMonitor();
    monitor.ResetResultsCount();
    OneFieldStore store;
    theZelkStatus.SetProcessStatus(kRunning);

    for (const wchar_t* address : {L"a@example.com", L"b@example.com", L"b@example.com"})
        store->AddResult({address}, 0, nullptr, L"");
    EXPECT_EQ(monitor.GetResultsCount(), 2);
    EXPECT_FALSE(monitor.TakeResultsLimitReached());
    store->AddResult({L"c@example.com"}, 0, nullptr, L"");
    EXPECT_TRUE(monitor.TakeResultsLimitReached());

    store->RemoveRows({0, 1}, CZelkResultsBase::kRemove);
    EXPECT_EQ(monitor.GetResultsCount(), 1);
    theZelkStatus.SetProcessStatus(kStopped);
}

// Three start pages held in their downloads, each linking to two pages that
// link back; one of those is held in its parse. The hub shows what runs
// while it runs, and its counts equal the queue's and the store's after.
TEST(CDebugMonitor, FollowsACrawlAndEndsWithTheQueuesCounts)
{
    // Each start page is held in its download and then lists start + "1" and start + "2", which
    // both link back to the start. That makes nine distinct pages, and the links back are not
    // counted again.
    CoreRig rig(3);
    CDebugMonitor& monitor = TheDebugMonitor();
    monitor.ResetResultsCount();
    OneFieldStore store;
    rig.parser.SetResults(store.store.get());
    const std::vector<std::wstring> starts{L"http://a/", L"http://b/", L"http://c/"};
    for (const std::wstring& start : starts) {
        rig.script.Add(
            start, {TransportScript::Hold(), TransportScript::Page({start + L"1", start + L"2"})});
        rig.AddPage(start + L"1", {start});
        rig.AddPage(start + L"2", {start});
        rig.AddStart({start});
    }
    rig.parser.HoldPage(L"http://a/1");

    rig.Run();
    // While all three downloads are held, the monitor's active count matches the queue's waiting
    // count, and the busy slots hold exactly the three start URLs.
    ASSERT_TRUE(rig.script.WaitForHeld(3));
    EXPECT_EQ(monitor.GetActiveDownloads(), 3);
    EXPECT_EQ(monitor.GetActiveDownloads(), rig.queue.GetWaitingCount());
    EXPECT_EQ(BusyDownloads(monitor), starts);

    rig.script.ReleaseHeld();
    ASSERT_TRUE(rig.parser.entered.Wait(kHangGuardMs));
    EXPECT_GE(monitor.GetActiveParses(), 1);
    const auto parsing = monitor.GetParsingRows();
    EXPECT_TRUE(std::any_of(parsing.begin(), parsing.end(), [](const auto& row) {
        return row.busy && row.url == L"http://a/1" && row.size == 10; // "http://a/\n"
    }));
    rig.parser.gate.Set();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    // Only after the end notification and EndCore do the monitor's totals settle to compare with
    // the queue and the store.
    rig.EndCore();

    int waiting = 0, all = 0, skipped = 0, bad = 0;
    rig.queue.GetCounters(waiting, all, skipped, bad);
    EXPECT_EQ(all, 9);
    EXPECT_EQ(store->GetRowCount(), all); // every page parsed gave one result
    EXPECT_EQ(monitor.GetResultsCount(), store->GetRowCount());
    EXPECT_EQ(monitor.GetActiveDownloads(), 0);
    EXPECT_EQ(monitor.GetActiveParses(), 0);
    EXPECT_TRUE(BusyDownloads(monitor).empty());
    EXPECT_TRUE(BusyRows(monitor).empty());
}
