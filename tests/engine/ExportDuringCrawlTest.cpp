/*
 * Crawls 3000 pages on a CoreRig while the queue and a store that another thread keeps filling are
 * each exported five times. The test checks that neither export stops the crawl or the store's
 * writer. Page n links to 2n+1 and 2n+2, so the pages form a binary tree in which each page but
 * page 0 has one parent, and all of them can be reached from page 0.
 */
#include "engine/CZelkQueueBase.h"

#include "engine/CZelkStatus.h"
#include "foundation/TextFiles.h"
#include "processing/export/TextExportWriter.h"
#include "tests/support/CoreRig.h"
#include "tests/support/HangGuard.h"
#include "tests/support/OneFieldStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts newline bytes only, so a last line without a trailing newline is not counted.
std::size_t LineCount(const std::wstring& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

} // namespace

// Exports read their source a batch at a time under its lock and call
// nothing meanwhile: the crawl goes on while the queue and a store that
// workers fill are exported, and every page is still fetched.
TEST(ExportDuringCrawl, NeitherStopsTheCrawlNorTheStoresWriters)
{
    constexpr int kPages = 3000;
    CoreRig rig(4);
    const auto url = [](int page) { return L"http://site" + std::to_wstring(page) + L"/"; };
    for (int page = 0; page < kPages; ++page) {
        std::vector<std::wstring> links;
        for (int child : {2 * page + 1, 2 * page + 2})
            if (child < kPages)
                links.push_back(url(child));
        rig.AddPage(url(page), links);
    }
    rig.AddStart({url(0)});

    OneFieldStore store;
    std::atomic<bool> adding{true};
    std::atomic<int> added{0};
    std::thread adder([&] {
        for (int n = 0; adding; ++n)
            if (store->AddResult({L"r" + std::to_wstring(n) + L"@127.0.0.2"}, 0, nullptr, {}))
                ++added;
    });

    TempDir dir;
    rig.Run();
    constexpr unsigned kCsv =
        TextExportWriter::kListSeparator | TextExportWriter::kEscape | TextExportWriter::kHeaderRow;
    for (int round = 0; round < 5; ++round) {
        // before is read ahead of the exports, so the store file must hold at least the results
        // accepted by then, whatever arrives during the export.
        const int before = added;
        ASSERT_EQ(rig.queue.ExportToText(dir.Path(L"queue.csv"), nullptr, L"", L"\"", {0, 9}, kCsv),
                  S_OK);
        ASSERT_EQ(store->ExportText(dir.Path(L"store.txt"), nullptr, L"\t", L"", {0}, 1), S_OK);
        EXPECT_GE(LineCount(dir.Path(L"store.txt")), static_cast<std::size_t>(before));
    }
    // The store's writer was never stopped for good.
    const int afterExports = added;
    // The store must accept 100 more results within kHangGuard after the last export returned,
    // which shows its writer is still free.
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (added < afterExports + 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_GE(added, afterExports + 100);
    adding = false;
    adder.join();

    // Waits for the rig's first notification before checking that all 3000 pages were queued and
    // the process stopped.
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(rig.queue.GetCount(), kPages);
    EXPECT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_STOPPED);
    // One line is the header that kHeaderRow asks for. The export ran while the crawl went on, so
    // it may hold anything from one row to all 3000.
    const std::size_t exported = LineCount(dir.Path(L"queue.csv")) - 1;
    EXPECT_GE(exported, 1u);
    EXPECT_LE(exported, static_cast<std::size_t>(kPages));
}
