#include "engine/CDebugMonitor.h"

#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr auto kRunning = CZelkStatus::PS_RUNNING;
constexpr auto kPaused = CZelkStatus::PS_PAUSED;
constexpr auto kStopped = CZelkStatus::PS_STOPPED;

void SetResultsLimit(bool use, int limit)
{
    theProjectSettings.SetBool(L"UseResultsLimit", use);
    theProjectSettings.SetNumber(L"ResultsLimit", limit);
}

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

} // namespace

TEST(CDebugMonitor, ParsingWorkersShareRowsFirstFreeFirst)
{
    CDebugMonitor monitor;
    std::vector<int> rows(51, -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        monitor.SetParsingRow(L"http://example.com/", 100 + i, rows[i]);
        EXPECT_EQ(rows[i], static_cast<int>(i)) << "the 51st worker gets a new row 50";
    }

    monitor.SetParsingRow(nullptr, 0, rows[7]);
    EXPECT_EQ(rows[7], 7) << "the worker keeps its row number";
    int next = -1;
    monitor.SetParsingRow(L"http://example.com/next", 2048, next);
    EXPECT_EQ(next, 7) << "the next worker reuses the freed row";
    const auto table = monitor.GetParsingRows();
    ASSERT_EQ(table.size(), 51u);
    EXPECT_EQ(table[7].url, L"http://example.com/next");
    EXPECT_EQ(table[7].size, 2048u);

    // Freeing a row twice, or one never handed out, changes nothing else.
    for (int row : {50, 50, -1, 51, 1000})
        monitor.SetParsingRow(nullptr, 0, row);
    EXPECT_EQ(BusyRows(monitor).size(), 50u);
    EXPECT_EQ(monitor.GetParsingRows().size(), 51u);
    EXPECT_EQ(monitor.GetParsingRows()[50].url, L"");
}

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
        monitor.ResetThreadMonitor();
        EXPECT_EQ(monitor.GetParsingThreadLimit(), c.limit) << c.maxThreads << " " << c.custom;
    }
}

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
        CDebugMonitor monitor;
        theZelkStatus.SetProcessStatus(c.state);
        for (int i = 0; i < c.added; ++i)
            monitor.OnResultAdded();
        if (c.removed)
            theZelkStatus.SetProcessStatus(kRunning);
        for (int i = 0; i < c.removed; ++i)
            monitor.OnResultRemoved();

        EXPECT_EQ(monitor.TakeResultsLimitReached(), c.flagged) << c.name;
        EXPECT_FALSE(monitor.TakeResultsLimitReached()) << c.name << ": taken once";
        EXPECT_EQ(theZelkStatus.GetProcessStatus(), c.removed ? kRunning : c.state)
            << c.name << ": counting stops nothing itself";
    }
    theZelkStatus.SetProcessStatus(kStopped);
}
