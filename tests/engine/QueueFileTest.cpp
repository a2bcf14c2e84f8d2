/*
 * Tests saving and loading the queue, both as a plain file and as an entry in a zip archive.
 * FillEveryState builds a queue holding one item per saveable state plus two removed ids. The
 * first test saves it both ways, matches the bytes against a golden file and reloads each copy,
 * comparing counters, rows and each item's serialized line. The other tests check lenient reading,
 * failure on broken archives and missing files, that a cancelled or failed save keeps the old file
 * with no stray files, and how the ExcludeBatch words exclude or take over an earlier project's
 * links.
 */
#include "engine/CZelkQueueBase.h"
#include "engine/LoadExcludeBatch.h"

#include "engine/CZelkStatus.h"
#include "foundation/CSaveProgress.h"
#include "foundation/CZipContainer.h"
#include "foundation/DataFileLines.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ScriptedQueueFilters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// The code the bad item is failed with. A failed item counts as bad after loading.
constexpr HRESULT kNotFound = MakeHResult(0x800C0005u);

// The earlier project's queue, one URL per state it can be saved in.
const std::wstring kProcessed = L"http://127.0.0.2/";
const std::wstring kRedirected = L"http://127.0.0.2/moved";
const std::wstring kBad = L"http://127.0.0.2/missing";
const std::wstring kSkipped = L"http://127.0.0.2/skip";
const std::wstring kInWork = L"http://127.0.0.2/busy";
// Non-ASCII and XML-special characters, so the round trip exercises encoding and escaping.
const std::wstring kWaiting = L"http://127.0.0.2/stra\u00dfe?q=\u00e9&x=<1>";
// kDeleted and kDeletedToo are added and then removed, so the saved file must carry their
// deletion. After a load, adding them again returns 0.
const std::wstring kDeleted = L"http://127.0.0.2/gone";
const std::wstring kDeletedToo = L"http://127.0.0.3/";

std::unique_ptr<CZelkQueueBase> MakeQueue()
{
    // Each queue runs over the scripted filters from the test support.
    return std::make_unique<CZelkQueueBase>(std::make_unique<ScriptedQueueFilters>());
}

// Returns the new id, or 0 when the queue refuses the URL. The deleted-URL checks rely on that 0.
std::uint32_t Add(CZelkQueueBase& queue, const std::wstring& url, int deep = 1)
{
    auto job = std::make_unique<ZK_JOB>();
    job->url = url;
    job->deep = deep;
    return queue.AddItem(job, 0);
}

// Takes the next available item as a worker would and drops the copy. Returns its id, or 0 when
// nothing is available.
std::uint32_t HandOut(CZelkQueueBase& queue)
{
    std::unique_ptr<ZK_JOB> job;
    return queue.GetNextAvailableItem(job);
}

// Every state an item can be saved in, and deleted ids.
void FillEveryState(CZelkQueueBase& queue)
{
    Add(queue, kProcessed, 0);
    const std::uint32_t processed = HandOut(queue);
    std::unique_ptr<ZK_JOB> copy;
    // The counts reach the queue through UpdateItem; the item is then filed as parsed.
    queue.GetItemCopy(processed, copy);
    copy->i_lnk = 5;
    copy->i_ulnk = 3;
    copy->i_res = 2;
    copy->i_ures = 1;
    queue.UpdateItem(*copy);
    queue.MarkItemStatus(processed, CZelkQueueBase::kPhaseParse, true, false);

    Add(queue, kRedirected);
    // The redirected item is handed out and filed after its download with the redirect flag set.
    queue.MarkItemStatus(HandOut(queue), CZelkQueueBase::kPhaseDownload, true, true);
    // Bad and skipped items are failed while still waiting, without ever being handed out.
    queue.MarkItemFailed(Add(queue, kBad), kNotFound);
    queue.MarkItemFailed(Add(queue, kSkipped), JOB_SKIPPED_BY_RULE);
    // By now every earlier item is filed, so HandOut takes kInWork and leaves it in work.
    Add(queue, kInWork, 2);
    HandOut(queue);

    auto waiting = std::make_unique<ZK_JOB>();
    waiting->url = kWaiting;
    // Quotes, an ampersand, a tab and CRLF check escaping inside attribute values.
    waiting->ref = L"http://127.0.0.2/?a=1&b=\"2\"\tthree\r\nfour";
    waiting->deep = 3;
    queue.AddItem(waiting, 0);
    queue.RemoveItem(Add(queue, kDeleted));
    queue.RemoveItem(Add(queue, kDeletedToo));
}

// The item as its file line, to compare every field at once.
std::string Line(CZelkQueueBase& queue, const std::wstring& url)
{
    std::unique_ptr<ZK_JOB> job;
    // GetUrlId depends on the URL alone, so the same URL finds its item in both the saved and the
    // loaded queue.
    if (!queue.GetItemCopy(CZelkQueueBase::GetUrlId(url), job))
        return "<none>";
    pugi::xml_document document;
    pugi::xml_node item = document.append_child("Item");
    // Writing the item into the node gives one line per item, so every field is compared at once.
    CZelkQueueBase::ExchangeItem(*job, item, true);
    return FormatElementLine(item);
}

// The entry's bytes, lines joined by LF.
std::string EntryBytes(const std::wstring& archive, const std::wstring& entry)
{
    CZipContainer zip;
    std::string bytes, line;
    if (!zip.Open(archive) || !zip.OpenEntry(entry))
        return "<none>";
    while (zip.ReadEntryData(line))
        bytes += line + "\n";
    return zip.HasReadError() ? "<error>" : bytes;
}

// Counts the directory entries, to show that a save left no temporary file behind.
std::size_t FilesIn(const TempDir& dir)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir.PathUtf8()), fs::directory_iterator()));
}

// Records every percent reported and sets cancel once the threshold is reached. A threshold of 101
// only records, because progress ends at 100.
class CancelAt : public CSaveProgress
{
public:
    explicit CancelAt(int percent) : m_percent(percent) {}
    void OnProgress(int percent) override
    {
        seen.push_back(percent);
        if (percent >= m_percent)
            SetCancel(true);
    }
    std::vector<int> seen;

private:
    int m_percent;
};

class QueueFileTest : public ::testing::Test
{
protected:
    void SetUp() override { theProjectSettings.Clear(); }
    void TearDown() override { theProjectSettings.Clear(); }

    TempDir dir;
};

} // namespace

TEST_F(QueueFileTest, EveryStateRoundTripsPlainAndZippedByteForByte)
{
    auto queue = MakeQueue();
    FillEveryState(*queue);
    const std::wstring plain = dir.Path(L"shop/Queue.data.xml");
    const std::wstring archive = dir.Path(L"shop.zelkz");
    CancelAt progress(101);
    ASSERT_TRUE(queue->SaveQueue(plain, &progress, nullptr));
    EXPECT_EQ(progress.seen.back(), 100);
    CZipContainer zip;
    ASSERT_TRUE(zip.Create(archive));
    // The second save writes the same queue as an entry in the archive, which is read back under
    // the name Queue.data.xml.
    ASSERT_TRUE(queue->SaveQueue(plain, nullptr, &zip));
    ASSERT_TRUE(zip.Close(false));

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(plain, bytes));
    EXPECT_EQ(bytes, GoldenBytes(L"projectfiles/Queue.data.xml", bytes));
    EXPECT_EQ(EntryBytes(archive, L"Queue.data.xml"), bytes);

    // The plain file is loaded first, then the archive. The plain path is still passed in the
    // zipped load and names the entry.
    for (const bool zipped : {false, true}) {
        auto loaded = MakeQueue();
        CZipContainer source;
        ASSERT_TRUE(!zipped || source.Open(archive));
        ASSERT_TRUE(loaded->LoadQueue(plain, nullptr, zipped ? &source : nullptr,
                                      QueueLoadSwitches::Whole()))
            << zipped;
        int waiting[2], all[2], skipped[2], bad[2];
        queue->GetCounters(waiting[0], all[0], skipped[0], bad[0]);
        loaded->GetCounters(waiting[1], all[1], skipped[1], bad[1]);
        EXPECT_EQ(waiting[1], waiting[0]);
        EXPECT_EQ(all[1], all[0]);
        // Only kSkipped and kBad count as skipped and bad.
        EXPECT_EQ(skipped[1], 1);
        EXPECT_EQ(bad[1], 1);
        // The bad item must come back in the same row of every view.
        for (int view = 0; view < 4; ++view)
            EXPECT_EQ(loaded->GetItemRow(CZelkQueueBase::GetUrlId(kBad), view),
                      queue->GetItemRow(CZelkQueueBase::GetUrlId(kBad), view));
        for (const std::wstring& url : {kProcessed, kRedirected, kBad, kSkipped, kWaiting})
            EXPECT_EQ(Line(*loaded, url), Line(*queue, url)) << ToUtf8(url);
        EXPECT_NE(Line(*loaded, kInWork).find("stat=\"0\""), std::string::npos)
            << "an item saved in work comes back waiting";
        EXPECT_EQ(Add(*loaded, kDeleted), 0u);
        EXPECT_EQ(Add(*loaded, kDeletedToo), 0u);
        // The item saved in work is the first one handed out again.
        EXPECT_EQ(HandOut(*loaded), CZelkQueueBase::GetUrlId(kInWork)) << "in its old place";
    }
}

TEST_F(QueueFileTest, EmptyQueueLoadsAndBrokenSourcesFail)
{
    auto empty = MakeQueue();
    const std::wstring plain = dir.Path(L"Queue.data.xml");
    ASSERT_TRUE(empty->SaveQueue(plain, nullptr, nullptr));
    auto loaded = MakeQueue();
    Add(*loaded, kProcessed);
    // Loading the empty file into a queue that already holds an item succeeds and leaves that one
    // item.
    EXPECT_TRUE(loaded->LoadQueue(plain, nullptr, nullptr, QueueLoadSwitches::Whole()));
    EXPECT_EQ(loaded->GetCount(), 1);

    struct Case
    {
        const char* what;
        std::wstring archive;
        bool opens;
    };
    const Case cases[] = {
        {"missing entry", FixturePath(L"projectfiles/earlier.zelkz"), true},
        {"byte-flipped", FixturePath(L"projectfiles/earlier-flipped.zelkz"), true},
        {"truncated", FixturePath(L"projectfiles/earlier-truncated.zelkz"), false},
    };
    for (const Case& c : cases) {
        CZipContainer zip;
        ASSERT_EQ(zip.Open(c.archive), c.opens) << c.what;
        // The first letter picks the missing-entry case, which looks for an entry the archive does
        // not hold.
        const std::wstring entry = c.what[0] == 'm' ? L"Other.data.xml" : L"Queue.data.xml";
        EXPECT_FALSE(
            loaded->LoadQueue(entry, nullptr, c.opens ? &zip : nullptr, QueueLoadSwitches::Whole()))
            << c.what;
    }
    EXPECT_FALSE(
        loaded->LoadQueue(dir.Path(L"none.xml"), nullptr, nullptr, QueueLoadSwitches::Whole()));
    // Lines before the root, a lower-case deletion and a broken item are
    // passed over; a lower-case item is read.
    ASSERT_TRUE(WriteFileAtomically(
        plain,
        "junk\n<QUEUE>\n<Info CompactMode=\"1\" count=\"3\"/>\n<item url=\"http://127.0.0.4/\" "
        "stat=\"2\"/>\n<del id=\"5\"/>\n<Item url=\"http://127.0.0.4/x\n</QUEUE>\n"));
    auto lenient = MakeQueue();
    EXPECT_TRUE(lenient->LoadQueue(plain, nullptr, nullptr, QueueLoadSwitches::Whole()));
    // Of the three item lines, only the lower-case item counts.
    EXPECT_EQ(lenient->GetCount(), 1);
}

TEST_F(QueueFileTest, AFailedOrCancelledSaveLeavesTheOldFile)
{
    auto queue = MakeQueue();
    // 3000 items give enough progress steps to cancel at 50 and enough bytes to exceed the
    // 20000-byte limit.
    for (int i = 0; i < 3000; ++i)
        Add(*queue, L"http://127.0.0.2/page" + std::to_wstring(i));
    const std::wstring plain = dir.Path(L"Queue.data.xml");
    ASSERT_TRUE(WriteFileAtomically(plain, "old"));
    CancelAt cancel(50);
    EXPECT_FALSE(queue->SaveQueue(plain, &cancel, nullptr));
    // Cancelling stops the save at the first report of 50 or more, which here is exactly 50.
    EXPECT_EQ(cancel.seen.back(), 50);
    {
        // The limit lasts only for this block; the save under it must fail.
        FileSizeLimit full(20000);
        EXPECT_FALSE(queue->SaveQueue(plain, nullptr, nullptr));
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(plain, bytes));
    EXPECT_EQ(bytes, "old");
    // The directory holds only the old file.
    EXPECT_EQ(FilesIn(dir), 1u);

    const std::wstring archive = dir.Path(L"p.zelkz");
    ASSERT_TRUE(WriteFileAtomically(archive, "old"));
    CZipContainer zip;
    ASSERT_TRUE(zip.Create(archive));
    // Clears the flag the first cancel left set, so this save runs until it reaches 50 again.
    cancel.SetCancel(false);
    EXPECT_FALSE(queue->SaveQueue(plain, &cancel, &zip));
    // An entry dropped by the cancel makes Close fail, and the archive on disk keeps its old
    // bytes.
    EXPECT_FALSE(zip.Close(false)) << "a dropped entry fails the archive";
    ASSERT_TRUE(ReadFileBytes(archive, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(FilesIn(dir), 2u);
}

TEST_F(QueueFileTest, BatchWordsExcludeOrTakeOverAnEarlierProjectsLinks)
{
    // One letter per URL: d deleted (refused later), k kept and waiting at
    // depth 0, - not taken (free to enter).
    const std::wstring urls[] = {kProcessed, kRedirected, kBad,    kSkipped,
                                 kInWork,    kWaiting,    kDeleted};
    // Each letter string follows the order of urls. "EP" deletes the first four, processed through
    // skipped. "EF" deletes only bad and skipped. "ENP" deletes in-work and waiting, and "INP"
    // keeps those two. Commas combine the words.
    const std::map<std::wstring, std::string> cases = {
        {L"", "-------"},    {L"ER", "-------"},  {L"EP", "dddd---"},     {L"EF", "--dd---"},
        {L"ENP", "----dd-"}, {L"INP", "----kk-"}, {L"EF,INP", "--ddkk-"}, {L"EP,ENP", "dddddd-"},
    };
    for (const auto& [words, expected] : cases) {
        // Two lines of path, tab and words: the fixture archive with the case's words, and a
        // missing archive with EP.
        theProjectSettings.SetString(
            L"ExcludeBatch", FixturePath(L"projectfiles/earlier.zelkz") + L"\t" + words + L"\n" +
                                 FixturePath(L"projectfiles/missing.zelkz") + L"\tEP");
        auto queue = MakeQueue();
        std::vector<std::wstring> lines;
        LoadExcludeBatch(*queue, nullptr, [&](const std::wstring& line) { lines.push_back(line); });
        // The second-to-last line reported names the missing archive.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[2].find(L"missing.zelkz"), std::wstring::npos);
        std::string got;
        for (const std::wstring& url : urls) {
            std::unique_ptr<ZK_JOB> job;
            // A found item must be waiting at depth 0 with no parent. Otherwise Add tells a
            // deleted URL (0) from one that is free to enter.
            if (queue->GetItemCopy(CZelkQueueBase::GetUrlId(url), job))
                got += job->stat == JS_WAITING && job->deep == 0 && job->parent == 0 ? 'k' : '?';
            else
                got += Add(*queue, url) == 0 ? 'd' : '-';
        }
        EXPECT_EQ(got, expected) << ToUtf8(words);
    }
}
