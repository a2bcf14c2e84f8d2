/*
 * Exercises CZelkQueueBase through its public calls: admitting jobs through the scripted filters,
 * handing them out in entry order, and filing them into the success, failed and skipped views (1,
 * 2 and 3, while view 0 lists every item). It also covers the captions, counts, row notes and
 * column sets those views read. The fixture builds one queue over ScriptedQueueFilters and keeps a
 * raw pointer to those filters, so tests can hold, ignore or block domains and script rule
 * answers. It attaches four fake list controls as views 0 to 3. The shared globals
 * theProjectSettings and theZelkStatus are reset in SetUp, so tests that check status flags start
 * from cleared flags.
 */
#include "engine/CZelkQueueBase.h"

#include "engine/CZelkStatus.h"
#include "engine/QueueRowImages.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ListItemRequest.h"
#include "tests/support/FakeListControl.h"
#include "tests/support/NotifyRecorder.h"
#include "tests/support/ScriptedQueueFilters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <string_view>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

// A failure code offered as an item's error in several tests; items carrying it end up in failed
// view 2, not in the skipped view.
constexpr HRESULT kNotFound = MakeHResult(0x800C0005u);

// Makes a fresh job holding only a URL and a depth; depth 0 is treated as a start link and 1 as a
// found link. Callers pass the unique_ptr itself to AddItem, which empties it only when it admits
// the item, so a refused job can still be inspected.
std::unique_ptr<ZK_JOB> Job(const std::wstring& url, int deep = 0)
{
    auto job = std::make_unique<ZK_JOB>();
    job->url = url;
    job->deep = deep;
    return job;
}

// The raw scanlines of an 8-bit RGBA PNG of 16 x 16 pixels; empty when the
// file is anything else or broken.
std::vector<unsigned char> PngPixels(std::string_view png)
{
    // Reads a big-endian 32-bit number at a byte offset, the byte order PNG uses for lengths and
    // sizes; each caller checks the bounds before reading.
    const auto be32 = [&](std::size_t at) {
        return std::uint32_t(static_cast<unsigned char>(png[at])) << 24 |
               std::uint32_t(static_cast<unsigned char>(png[at + 1])) << 16 |
               std::uint32_t(static_cast<unsigned char>(png[at + 2])) << 8 |
               std::uint32_t(static_cast<unsigned char>(png[at + 3]));
    };
    // Rejects anything but a 16 x 16 image with 8 bits per sample and colour type 6 (RGBA in PNG).
    // Width and height sit at offsets 16 and 20, inside the IHDR chunk that must follow the 8-byte
    // signature, and 33 bytes is the signature plus one whole IHDR chunk. The size test comes
    // first, so the reads after it stay inside the string.
    if (png.size() < 33 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR" ||
        be32(16) != 16 || be32(20) != 16 || png[24] != 8 || png[25] != 6)
        return {};
    std::string packed;
    // Walks the chunks from just after the signature; each chunk is a 4-byte length, a 4-byte
    // type, its data and a 4-byte CRC, hence the step of 12 plus the length. IDAT data is
    // concatenated because the compressed stream may be split across several chunks, and trailing
    // bytes too short for a chunk end the walk.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = be32(at);
        // A length running past the end of the string marks a truncated file, which yields an
        // empty result.
        if (at + 12 + length > png.size())
            return {};
        if (png.substr(at + 4, 4) == "IDAT")
            packed += png.substr(at + 8, length);
        at += 12 + length;
    }
    // Sized for 16 rows of one filter byte plus 64 pixel bytes (1040), with one spare byte. A
    // stream that inflates to more than 1040 bytes therefore either fails or leaves a wrong size,
    // instead of being cut to exactly 1040.
    std::vector<unsigned char> pixels(16 * (1 + 16 * 4) + 1);
    uLongf size = pixels.size();
    if (uncompress(pixels.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK)
        return {};
    // uncompress reports in size how many bytes it wrote, so a short stream gives fewer than 1040
    // and the caller sees the mismatch.
    pixels.resize(size);
    return pixels;
}

class CZelkQueueBaseTest : public ::testing::Test
{
protected:
    // Runs before SetUp for every test. The queue takes ownership of the scripted filters, and
    // filters keeps a raw pointer that stays valid for as long as queue lives. Each control is
    // passed both as the list and as its window (the column test shows a view without a window
    // gets no columns), for views 0 to 3.
    CZelkQueueBaseTest()
    {
        auto scripted = std::make_unique<ScriptedQueueFilters>();
        filters = scripted.get();
        queue = std::make_unique<CZelkQueueBase>(std::move(scripted));
        for (int view = 0; view < 4; ++view)
            queue->AttachListCtrl(&controls[view], &controls[view], view);
    }

    // These globals outlive each test. SetUp empties the project settings and, since a second
    // argument of true clears the given bits, clears the no-new-links result flag and the modified
    // and data-added project flags, so tests can see the queue set them.
    void SetUp() override
    {
        theProjectSettings.Clear();
        theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_DATA_ADDED,
                                       true);
    }

    // Clears the settings again, so a job limit set by one test cannot reach later tests or other
    // suites.
    void TearDown() override { theProjectSettings.Clear(); }

    // Returns the id the queue gave the new item, or 0 when it refused the URL (a duplicate, a
    // deleted or blocked URL, or one past the job limit).
    std::uint32_t Add(const std::wstring& url, int deep = 0, int initialState = 0)
    {
        auto job = Job(url, deep);
        return queue->AddItem(job, initialState);
    }

    // The URL handed out next, or empty when nothing is.
    std::wstring HandOut()
    {
        // GetNextAvailableItem returns 0 when nothing can be handed out and fills job only on
        // success, so the URL is read only then.
        std::unique_ptr<ZK_JOB> job;
        return queue->GetNextAvailableItem(job) ? job->url : L"";
    }

    // The URLs shown in a view, row by row.
    std::vector<std::wstring> Rows(int view)
    {
        std::vector<std::wstring> urls;
        std::unique_ptr<ZK_JOB> job;
        // Reads rows from 0 upward until GetItemCopyByRow fails past the last row, giving the
        // view's contents in display order.
        for (int row = 0; queue->GetItemCopyByRow(&controls[view], row, job); ++row)
            urls.push_back(job->url);
        return urls;
    }

    ZK_JOB Copy(std::uint32_t id)
    {
        std::unique_ptr<ZK_JOB> job;
        // A missing id records a test failure and yields a default job rather than dereferencing
        // null.
        EXPECT_TRUE(queue->GetItemCopy(id, job));
        return job ? *job : ZK_JOB();
    }

    // Views 0 to 3 in order. Members are destroyed in reverse order, so queue, which holds
    // pointers to these controls and to the filters, is destroyed first.
    FakeListControl controls[4];
    ScriptedQueueFilters* filters = nullptr;
    std::unique_ptr<CZelkQueueBase> queue;
};

} // namespace

// What the parsers ask before the link filters: a URL the queue holds or
// deleted is refused by AddItem whatever the filters say.
TEST_F(CZelkQueueBaseTest, KnowsQueuedAndDeletedUrls)
{
    // Uses a queue of its own, so the fixture's attached views play no part.
    CZelkQueueBase q(std::make_unique<ScriptedQueueFilters>());
    const std::wstring a = L"http://a.test/a", b = L"http://a.test/b";
    auto job = Job(a);
    const std::uint32_t id = q.AddItem(job, 0);
    EXPECT_TRUE(q.IsKnownUrl(a));
    EXPECT_FALSE(q.IsKnownUrl(b));
    EXPECT_FALSE(q.IsKnownUrl(L""));
    // Removing an item keeps its URL known, so a link found again later is not re-added.
    q.RemoveItem(id);
    EXPECT_TRUE(q.IsKnownUrl(a));
    // Initialize starts over and forgets deleted URLs as well as queued ones.
    q.Initialize(100);
    EXPECT_FALSE(q.IsKnownUrl(a));
}

TEST_F(CZelkQueueBaseTest, AdmitsLinksByDuplicatesDeletionsRulesAndDomainLists)
{
    using Setup = std::function<void(CZelkQueueBase&, ScriptedQueueFilters&)>;
    const std::wstring url = L"http://a.test/page";
    const std::uint32_t domain = ScriptedQueueFilters::DomainOf(L"a.test");
    const auto addFirst = [url](CZelkQueueBase& q, ScriptedQueueFilters&) {
        auto job = Job(url);
        q.AddItem(job, 0);
    };
    const auto addAndDelete = [url](CZelkQueueBase& q, ScriptedQueueFilters&) {
        auto job = Job(url);
        q.RemoveItem(q.AddItem(job, 0));
    };
    const auto rule = [url](int answer) {
        return [url, answer](CZelkQueueBase&, ScriptedQueueFilters& f) { f.SetRule(url, answer); };
    };
    const auto addDeleteAndRenew = [&](CZelkQueueBase& q, ScriptedQueueFilters& f) {
        addAndDelete(q, f);
        q.Initialize(100);
    };
    const auto ignore = [](CZelkQueueBase&, ScriptedQueueFilters& f) { f.Ignore(L"a.test"); };
    const auto block = [](CZelkQueueBase&, ScriptedQueueFilters& f) { f.Block(L"a.test"); };
    // Read from the table: start links (deep 0) are never put to the rules. For found links, rule
    // 0 refuses the link, and rules 1 to 4 admit it as skipped (stat 3, JOB_SKIPPED_THIS_SCAN)
    // into view 3. Rule 2 also records domain state 0, rule 3 state 1 plus an ignore-list entry,
    // and rule 4 only the ignore-list entry. Rules 5 and 6 admit it as waiting, with 6 also adding
    // a block-list entry.
    constexpr int kNone = -1;
    // A blocked domain is refused even for a start link, without any rule question, while an
    // ignored domain files a found link as skipped. An item offered in work (state 1) is stored
    // but not waiting, and one offered with state 3 keeps its error, going to view 3 only when
    // that error is JOB_SKIPPED_BY_RULE.
    constexpr HRESULT kSkip = JOB_SKIPPED_THIS_SCAN, kSkipByRule = JOB_SKIPPED_BY_RULE;
    struct Case
    {
        const char* name;
        Setup setup;
        int deep, initialState;
        HRESULT err; // the item's code as offered
        bool added;
        int stat;
        HRESULT storedErr;
        // waiting is GetWaitingCount, skippedRows the rows in view 3, ruleQuestions the rule
        // lookups, domainState the last domain state reported or kNone, and the last two count
        // ignore-list and block-list additions.
        int waiting, skippedRows, ruleQuestions, domainState, ignoreAdds, blockAdds;
    };
    // clang-format off
    const Case cases[] = {
        {"new start link", {}, 0, 0, 0, true, 0, 0, 1, 0, 0, kNone, 0, 0},
        {"same URL twice", addFirst, 0, 0, 0, false, 0, 0, 1, 0, 0, kNone, 0, 0},
        {"deleted URL", addAndDelete, 0, 0, 0, false, 0, 0, 0, 0, 0, kNone, 0, 0},
        {"deleted, then a new project", addDeleteAndRenew, 0, 0, 0, true, 0, 0, 1, 0, 0, kNone, 0, 0},
        {"start link is never judged by the rules", rule(0), 0, 0, 0, true, 0, 0, 1, 0, 0, kNone, 0, 0},
        {"found link, rule 0", rule(0), 1, 0, 0, false, 0, 0, 0, 0, 1, kNone, 0, 0},
        {"found link, rule 1", rule(1), 1, 0, 0, true, 3, kSkip, 0, 1, 1, kNone, 0, 0},
        {"found link, rule 2", rule(2), 1, 0, 0, true, 3, kSkip, 0, 1, 1, 0, 0, 0},
        {"found link, rule 3", rule(3), 1, 0, 0, true, 3, kSkip, 0, 1, 1, 1, 1, 0},
        // The domain is ignored from now on, this link included.
        {"found link, rule 4", rule(4), 1, 0, 0, true, 3, kSkip, 0, 1, 1, kNone, 1, 0},
        {"found link, rule 5", rule(5), 1, 0, 0, true, 0, 0, 1, 0, 1, kNone, 0, 0},
        {"found link, rule 6 still adds it", rule(6), 1, 0, 0, true, 0, 0, 1, 0, 1, kNone, 0, 1},
        {"ignored domain", ignore, 1, 0, 0, true, 3, kSkip, 0, 1, 1, kNone, 0, 0},
        {"blocked domain", block, 0, 0, 0, false, 0, 0, 0, 0, 0, kNone, 0, 0},
        {"continuation of a redirect, in work", {}, 1, 1, 0, true, 1, 0, 0, 0, 1, kNone, 0, 0},
        {"offered skipped by rule", {}, 1, 3, kSkipByRule, true, 3, kSkipByRule, 0, 1, 1, kNone, 0, 0},
        {"offered failed", {}, 1, 3, E_FAIL, true, 3, E_FAIL, 0, 0, 1, kNone, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh queue and filters so setups cannot leak between cases; only view
        // 3 is attached, to observe skipped rows.
        auto scripted = std::make_unique<ScriptedQueueFilters>();
        ScriptedQueueFilters& f = *scripted;
        CZelkQueueBase q(std::move(scripted));
        FakeListControl skippedView;
        q.AttachListCtrl(&skippedView, &skippedView, 3);
        if (c.setup)
            c.setup(q, f);

        auto job = Job(url, c.deep);
        job->stat = c.initialState;
        job->err = c.err;
        // The offered state travels twice, in the job's own stat and err and in the initialState
        // argument.
        const std::uint32_t id = q.AddItem(job, c.initialState);
        EXPECT_EQ(id != 0, c.added);
        EXPECT_EQ(job == nullptr, c.added) << "the queue takes the item only when it adds it";
        if (c.added) {
            std::unique_ptr<ZK_JOB> stored;
            ASSERT_TRUE(q.GetItemCopy(id, stored));
            EXPECT_EQ(stored->id, id);
            // The stored domain id is derived from the host and must match what the scripted
            // filters compute for a.test.
            EXPECT_EQ(stored->dom_id, domain);
            EXPECT_EQ(stored->stat, c.stat);
            EXPECT_EQ(stored->err, c.storedErr);
        }
        EXPECT_EQ(q.GetWaitingCount(), c.waiting);
        std::unique_ptr<ZK_JOB> row;
        // Row 0 of the skipped view exists exactly when one item was filed there; each case offers
        // one item at most.
        EXPECT_EQ(q.GetItemCopyByRow(&skippedView, 0, row), c.skippedRows == 1);
        int waiting = 0, all = 0, skipped = 0, bad = 0;
        q.GetCounters(waiting, all, skipped, bad);
        EXPECT_EQ(skipped, c.skippedRows);
        // No case counts as bad, not even an item offered with stat 3 and E_FAIL.
        EXPECT_EQ(bad, 0);
        EXPECT_EQ(f.RuleQuestions(), c.ruleQuestions);
        const auto states = f.DomainStates();
        // Only the last domain-state report is compared, and when there is one it must name
        // a.test's domain.
        EXPECT_EQ(states.empty() ? kNone : states.back().second, c.domainState);
        if (!states.empty()) {
            EXPECT_EQ(states.back().first, domain);
        }
        EXPECT_EQ(static_cast<int>(f.IgnoreListAdds().size()), c.ignoreAdds);
        EXPECT_EQ(static_cast<int>(f.BlockListAdds().size()), c.blockAdds);
    }
}

TEST_F(CZelkQueueBaseTest, JobLimitRefusesTheLinkPastItAndStopsNewLinks)
{
    // With the limit on, ProjectLimit caps how many items the queue holds: the tenth item is
    // admitted and the eleventh refused.
    theProjectSettings.SetBool(L"UseJobLimit", true);
    theProjectSettings.SetNumber(L"ProjectLimit", 10);
    for (int i = 1; i <= 10; ++i)
        ASSERT_NE(Add(L"http://a.test/" + std::to_wstring(i)), 0u) << i;
    // Reaching the limit exactly does not yet raise no-new-links, and adding links sets both
    // project flags that SetUp cleared.
    EXPECT_EQ(theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS, 0u);
    EXPECT_EQ(theZelkStatus.GetProjectStatus() & 6u,
              CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_DATA_ADDED);

    // The refused link leaves the count at 10 and raises no-new-links.
    EXPECT_EQ(Add(L"http://a.test/11"), 0u);
    EXPECT_EQ(queue->GetCount(), 10);
    EXPECT_NE(theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS, 0u);

    // The setting is read on each add, so turning the limit off admits the same URL, which was
    // never stored and so is no duplicate.
    theProjectSettings.SetBool(L"UseJobLimit", false);
    EXPECT_NE(Add(L"http://a.test/11"), 0u);
}

TEST_F(CZelkQueueBaseTest, UrlsWithTheSameChecksumAreDifferentItems)
{
    // Two URLs whose UTF-16LE bytes have the same CRC-32 (found by search).
    const std::wstring first = L"http://h.test/dlhfiallme";
    const std::wstring second = L"http://h.test/enlkfhaajp";
    // Guards the premise of the test: GetUrlId derives an id from the URL alone, so these two
    // collide.
    ASSERT_EQ(CZelkQueueBase::GetUrlId(first), CZelkQueueBase::GetUrlId(second));

    // The first URL takes its checksum as its id; the second must get some other nonzero id rather
    // than being refused or overwriting the first.
    const std::uint32_t firstId = Add(first);
    const std::uint32_t secondId = Add(second);
    EXPECT_EQ(firstId, CZelkQueueBase::GetUrlId(first));
    ASSERT_NE(secondId, 0u);
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(Copy(secondId).url, second);
    EXPECT_EQ(Copy(firstId).url, first);
    // Duplicates are judged by URL, not by id, so each URL is still refused after the collision.
    EXPECT_EQ(Add(second), 0u) << "still a duplicate";
    EXPECT_EQ(Add(first), 0u);
    // Hand-out follows entry order regardless of the ids given.
    EXPECT_EQ(HandOut(), first);
    EXPECT_EQ(HandOut(), second);
}

TEST_F(CZelkQueueBaseTest, HandsOutInOrderOfEntryPassingOverHeldDomains)
{
    for (const wchar_t* url : {L"http://a.test/1", L"http://b.test/1", L"http://a.test/2",
                               L"http://c.test/1", L"http://b.test/2"})
        Add(url);
    // Holding a domain makes hand-out pass over its items without dropping them, while the other
    // items keep their entry order.
    filters->Hold(L"a.test", true);
    EXPECT_EQ(HandOut(), L"http://b.test/1");
    EXPECT_EQ(HandOut(), L"http://c.test/1");
    EXPECT_EQ(HandOut(), L"http://b.test/2");
    EXPECT_EQ(HandOut(), L"") << "everything left is held";
    EXPECT_EQ(HandOut(), L"") << "and is asked about again";
    EXPECT_EQ(queue->GetWaitingCount(), 5);
    // The filters hear of a start only for the three items actually handed out.
    EXPECT_EQ(filters->Started().size(), 3u);

    // Once released, the held items come out in their original order.
    filters->Hold(L"a.test", false);
    EXPECT_EQ(HandOut(), L"http://a.test/1");
    EXPECT_EQ(HandOut(), L"http://a.test/2");
    EXPECT_EQ(HandOut(), L"");
}

TEST_F(CZelkQueueBaseTest, HeldDomainCostsOneQuestionPerSearch)
{
    // 2000 held items ahead of the b.test ones make any per-item question show up in the count.
    for (int i = 0; i < 2000; ++i)
        Add(L"http://a.test/" + std::to_wstring(i));
    Add(L"http://b.test/1");
    Add(L"http://b.test/2");
    filters->Hold(L"a.test", true);

    const int before = filters->HeldQuestions();
    EXPECT_EQ(HandOut(), L"http://b.test/1");
    EXPECT_EQ(HandOut(), L"http://b.test/2");
    EXPECT_EQ(HandOut(), L"");
    // The expected 2 + 2 + 1 is one question per domain met in each search: a.test and b.test in
    // the first two searches and a.test alone in the last. That is 5 in all, where asking per item
    // would cost about 2000 per search.
    EXPECT_EQ(filters->HeldQuestions() - before, 2 + 2 + 1);
}

TEST_F(CZelkQueueBaseTest, ItemsBackToWaitingKeepTheirPlace)
{
    const std::uint32_t first = Add(L"http://a.test/1");
    Add(L"http://a.test/2");
    Add(L"http://a.test/3");
    EXPECT_EQ(HandOut(), L"http://a.test/1");
    EXPECT_EQ(HandOut(), L"http://a.test/2");
    // An unfinished download puts the item back to waiting at its original place, ahead of item 3,
    // which was never handed out.
    queue->MarkItemStatus(first, CZelkQueueBase::kPhaseDownload, false, false);
    EXPECT_EQ(HandOut(), L"http://a.test/1");
    EXPECT_EQ(HandOut(), L"http://a.test/3");
}

TEST_F(CZelkQueueBaseTest, FilesItemsByOutcome)
{
    constexpr int kBack = 0; // back to waiting: no view
    // stat and err are written into the handed-out item before MarkItemStatus is called times
    // times with phase, finished and redirected. The stored fields and parsePending describe the
    // result, and view names the one of views 1 to 3 expected to hold the item, or kBack.
    struct Case
    {
        const char* name;
        int stat;
        HRESULT err;
        int phase;
        bool finished, redirected;
        int times;
        int storedStat;
        HRESULT storedErr;
        int view, parsePending;
    };
    // Read from the table: finishing with no error files into view 1, and a failure code files
    // into view 2 even when stat was 1. JOB_SKIPPED_BY_RULE goes to view 3, and a redirect is a
    // success carrying JOB_REDIRECTED. E_ABORT returns the item to waiting with stat and err
    // cleared unless stat is already 3, and an unfinished call does the same whatever the error.
    // Filing twice never adds a second row.
    const Case cases[] = {
        {"downloaded", 1, 0, 1, true, false, 1, 2, 0, 1, 0},
        {"downloaded, then parsed", 1, 0, 1, true, false, 2, 2, 0, 1, 0},
        {"handed to the parser", 1, 0, 0, true, false, 1, 2, 0, 1, 1},
        {"failed", 3, kNotFound, 1, true, false, 1, 3, kNotFound, 2, 0},
        {"failed, filed twice", 3, kNotFound, 1, true, false, 2, 3, kNotFound, 2, 0},
        {"a failure code alone fails it", 1, E_FAIL, 2, true, false, 1, 3, E_FAIL, 2, 1},
        {"skipped by rule", 3, JOB_SKIPPED_BY_RULE, 1, true, false, 1, 3, JOB_SKIPPED_BY_RULE, 3,
         0},
        {"redirected", 1, 0, 1, true, true, 1, 2, JOB_REDIRECTED, 1, 0},
        {"aborted", 1, E_ABORT, 1, true, false, 1, 0, 0, kBack, 0},
        {"aborted on the last attempt", 3, E_ABORT, 1, true, false, 1, 3, E_ABORT, 2, 0},
        {"not finished", 1, kNotFound, 1, false, false, 1, 0, 0, kBack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ClearQueue empties the queue between cases; the same two URLs are accepted again
        // afterwards, as the hand-out check shows.
        queue->ClearQueue();
        const std::uint32_t id = Add(L"http://a.test/1");
        Add(L"http://a.test/2");
        ASSERT_EQ(HandOut(), L"http://a.test/1");
        auto copy = std::make_unique<ZK_JOB>(Copy(id));
        copy->stat = c.stat;
        copy->err = c.err;
        copy->parse_pending = 1;
        // Filing reads the stored item, so the changed copy replaces it first; ReplaceItem returns
        // the id it replaced. parse_pending is set to 1 so the effect of each phase on it is
        // visible.
        ASSERT_EQ(queue->ReplaceItem(id, copy), id);
        for (int i = 0; i < c.times; ++i)
            queue->MarkItemStatus(id, c.phase, c.finished, c.redirected);

        const ZK_JOB stored = Copy(id);
        EXPECT_EQ(stored.stat, c.storedStat);
        EXPECT_EQ(stored.err, c.storedErr);
        // parse_pending of an item sent back to waiting is not checked.
        if (c.view != kBack) {
            EXPECT_EQ(stored.parse_pending, c.parsePending);
        }
        for (int view = 1; view <= 3; ++view)
            EXPECT_EQ(Rows(view).size(), view == c.view ? 1u : 0u) << "view " << view;
        // A filed item leaves the hand-out order, so item 2 comes next, while an item sent back is
        // handed out again first.
        EXPECT_EQ(HandOut(), c.view == kBack ? L"http://a.test/1" : L"http://a.test/2");
    }
}

TEST_F(CZelkQueueBaseTest, RedirectFilesTheOldItemAndAddsTheNewOneInWork)
{
    const std::uint32_t old = Add(L"http://a.test/old");
    ASSERT_EQ(HandOut(), L"http://a.test/old");
    // The follow-up copies the old job with a new URL and id 0, so AddItem assigns a fresh id; the
    // old item is filed as redirected before the new one is added.
    auto next = std::make_unique<ZK_JOB>(Copy(old));
    next->url = L"http://a.test/new";
    next->id = 0;
    queue->MarkItemStatus(old, CZelkQueueBase::kPhaseDownload, true, true);
    // Offered as JS_IN_WORK, the follow-up skips the waiting list and is never handed out.
    const std::uint32_t added = queue->AddItem(next, JS_IN_WORK);
    ASSERT_NE(added, 0u);
    EXPECT_EQ(queue->GetWaitingCount(), 0) << "the new item is already downloading";
    EXPECT_EQ(HandOut(), L"");

    queue->MarkItemStatus(added, CZelkQueueBase::kPhaseDownload, true, false);
    // Both items end up in success view 1, in the order they were filed.
    EXPECT_EQ(Rows(1), (std::vector<std::wstring>{L"http://a.test/old", L"http://a.test/new"}));
    EXPECT_EQ(Copy(old).err, JOB_REDIRECTED);
    EXPECT_EQ(Copy(old).stat, JS_DONE);
    EXPECT_EQ(Copy(added).stat, JS_DONE);

    // A redirect to an ignored site is not followed.
    filters->Ignore(L"ignored.test");
    const std::uint32_t second = Add(L"http://a.test/second");
    ASSERT_EQ(HandOut(), L"http://a.test/second");
    auto away = std::make_unique<ZK_JOB>(Copy(second));
    away->url = L"http://ignored.test/";
    away->id = 0;
    // Even offered in work, a URL in an ignored domain is refused with id 0.
    EXPECT_EQ(queue->AddItem(away, JS_IN_WORK), 0u);
}

TEST_F(CZelkQueueBaseTest, CompletionOfAGoneItemQueuesNothing)
{
    const std::uint32_t id = Add(L"http://a.test/1");
    ASSERT_EQ(HandOut(), L"http://a.test/1");
    ASSERT_TRUE(queue->RemoveItem(id));
    // Completion calls for a removed id and for an id never issued are both ignored, so nothing
    // returns to waiting.
    queue->MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, false, false);
    queue->MarkItemStatus(0x1234u, CZelkQueueBase::kPhaseDownload, false, false);
    EXPECT_EQ(queue->GetWaitingCount(), 0);
    EXPECT_EQ(queue->GetCount(), 0);
    EXPECT_EQ(HandOut(), L"");
    EXPECT_EQ(Add(L"http://a.test/1"), 0u) << "deleted for good";
}

TEST_F(CZelkQueueBaseTest, ViewsFollowFailResetAndDelete)
{
    std::vector<std::uint32_t> ids;
    for (int i = 1; i <= 5; ++i)
        ids.push_back(Add(L"http://a.test/" + std::to_wstring(i)));
    // MarkItemFailed files by code: the kNotFound item into failed view 2 and the
    // skipped-this-scan items into view 3, while items 1 and 5 stay waiting.
    queue->MarkItemFailed(ids[1], kNotFound);
    queue->MarkItemFailed(ids[2], JOB_SKIPPED_THIS_SCAN);
    queue->MarkItemFailed(ids[3], JOB_SKIPPED_THIS_SCAN);
    EXPECT_EQ(Rows(2), std::vector<std::wstring>{L"http://a.test/2"});
    EXPECT_EQ(Rows(3), (std::vector<std::wstring>{L"http://a.test/3", L"http://a.test/4"}));
    EXPECT_EQ(queue->GetWaitingCount(), 2);

    // ResetItem clears the error and takes the item out of the failed view, back to waiting.
    queue->ResetItem(ids[1]);
    EXPECT_TRUE(Rows(2).empty());
    EXPECT_EQ(Copy(ids[1]).err, 0);
    // Removal takes an item out of every view, so view 3 and the all-items view 0 both lose item
    // 3.
    ASSERT_TRUE(queue->RemoveItem(ids[2]));
    EXPECT_EQ(Rows(3), std::vector<std::wstring>{L"http://a.test/4"});
    EXPECT_EQ(Rows(0), (std::vector<std::wstring>{L"http://a.test/1", L"http://a.test/2",
                                                  L"http://a.test/4", L"http://a.test/5"}));
    // GetItemRow gives an id's row in a view, or -1 when that view does not show it; item 5 now
    // sits at row 3 of view 0.
    EXPECT_EQ(queue->GetItemRow(ids[4], 0), 3);
    EXPECT_EQ(queue->GetItemRow(ids[3], 3), 0);
    EXPECT_EQ(queue->GetItemRow(ids[3], 2), -1);

    // Captions join the set name with live counts: view 0 shows processed of total, and the other
    // views show just their count. The one processed item is the skipped item 4, since item 1 has
    // only been handed out.
    queue->SetViewCaption(L"Processed", 0);
    queue->SetViewCaption(L"Ignored", 3);
    EXPECT_EQ(HandOut(), L"http://a.test/1");
    EXPECT_EQ(controls[0].Caption(), L"Processed : 1 of 4");
    EXPECT_EQ(controls[3].Caption(), L"Ignored : 1");
    EXPECT_EQ(controls[3].ItemCount(), 1);
    EXPECT_EQ(CZelkQueueBase::GetRowColor(Copy(ids[3])), 0x808080u);
}

// Adders, workers that hand out and file, and a view reading cells, all at
// once; afterwards every item is filed exactly once.
TEST_F(CZelkQueueBaseTest, ConcurrentAddHandOutAndFilingKeepTheQueueWhole)
{
    // Shadows the fixture's queue with one built by the default constructor, which gets only the
    // single view attached below.
    CZelkQueueBase queue;
    constexpr int kAdders = 4, kWorkers = 3, kPerAdder = 400;
    std::atomic<int> addersLeft{kAdders};
    std::atomic<int> added{0};
    std::vector<std::thread> threads;
    for (int a = 0; a < kAdders; ++a) {
        threads.emplace_back([&, a] {
            for (int i = 0; i < kPerAdder; ++i) {
                // Every adder also offers the first adder's links: duplicates.
                auto own = Job(L"http://h" + std::to_wstring(a) + L".test/" + std::to_wstring(i));
                auto shared = Job(L"http://h0.test/" + std::to_wstring(i));
                // Adder 0's own links are the shared ones, so exactly 400 distinct links per adder
                // exist: 1200 from adders 1 to 3 plus 400 under h0, which gives kAdders *
                // kPerAdder. Any duplicate admitted would break that total.
                added += queue.AddItem(own, 0) != 0;
                added += queue.AddItem(shared, 0) != 0;
            }
            // Workers keep polling until every adder is done and nothing waits, so this count must
            // drop only after an adder's last add.
            --addersLeft;
        });
    }
    std::atomic<int> putBack{0};
    std::vector<std::vector<std::uint32_t>> handedOut(kWorkers);
    for (int w = 0; w < kWorkers; ++w) {
        threads.emplace_back([&, w] {
            // Items put back return to waiting, so the loop condition also drains them.
            while (addersLeft > 0 || queue.GetWaitingCount() > 0) {
                std::unique_ptr<ZK_JOB> job;
                const std::uint32_t id = queue.GetNextAvailableItem(job);
                if (id == 0) {
                    std::this_thread::yield();
                    continue;
                }
                handedOut[w].push_back(id);
                // Ids divisible by 3 are put back on their first attempt. retr is raised in the
                // stored copy, so the second hand-out takes the other branch, and each such id is
                // handed out exactly twice.
                if (job->retr == 0 && id % 3 == 0) {
                    job->retr = 1; // the first attempt is put back, as a retry is
                    queue.ReplaceItem(id, job);
                    queue.MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, false, false);
                    ++putBack;
                    continue;
                }
                // Odd ids fail with kNotFound and even ids succeed; each is marked parse-pending,
                // then finished for both download and parse, so it is filed once.
                job->err = id % 2 ? kNotFound : 0;
                job->stat = id % 2 ? JS_FAILED : JS_IN_WORK;
                queue.ReplaceItem(id, job);
                queue.SetItemParsePending(id, true);
                queue.MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
                queue.MarkItemStatus(id, CZelkQueueBase::kPhaseParse, true, false);
            }
        });
    }
    // A reader polls a middle row's text, image and colour while items move. It detaches its
    // control before the local FakeListControl goes out of scope.
    threads.emplace_back([&] {
        FakeListControl view;
        queue.AttachListCtrl(&view, &view, 0);
        while (addersLeft > 0 || queue.GetWaitingCount() > 0) {
            ListItemRequest request;
            request.row = queue.GetCount() / 2;
            request.wantText = request.wantImage = true;
            queue.GetItemText(request, 0);
            queue.GetItemColor(request.row, 0);
        }
        queue.AttachListCtrl(nullptr, nullptr, 0);
    });
    for (std::thread& thread : threads)
        thread.join();

    int waiting = 0, all = 0, skipped = 0, bad = 0;
    queue.GetCounters(waiting, all, skipped, bad);
    // Every admission is counted once, and the totals leave nothing waiting or skipped.
    EXPECT_EQ(added.load(), kAdders * kPerAdder);
    EXPECT_EQ(all, kAdders * kPerAdder);
    EXPECT_EQ(waiting, 0);
    EXPECT_EQ(skipped, 0);
    std::map<std::uint32_t, int> times;
    for (const auto& ids : handedOut)
        for (std::uint32_t id : ids)
            ++times[id];
    // Every stored item was handed out at least once.
    EXPECT_EQ(static_cast<int>(times.size()), all);
    int failed = 0;
    for (const auto& [id, count] : times) {
        EXPECT_EQ(count, id % 3 == 0 ? 2 : 1) << id;
        const bool processed = queue.GetItemRow(id, 1) >= 0;
        // Each id sits in exactly one of the success and failed views, chosen by its parity, and
        // bad counts the failed ones.
        EXPECT_NE(processed, queue.GetItemRow(id, 2) >= 0) << "filed in exactly one list: " << id;
        EXPECT_EQ(processed, id % 2 == 0) << id;
        failed += id % 2;
    }
    EXPECT_EQ(bad, failed);
}

TEST_F(CZelkQueueBaseTest, ViewsGetColumnsInPixelsAndTheRowImages)
{
    // Built with a width of 803, so a column sized as a share of the control would not come out at
    // the fixed pixel values checked below.
    FakeListControl wide(803);
    queue->BuildColumnSets();
    // BuildColumnSets runs first. With no window for view 4, InitVirtualListView adds no columns.
    queue->AttachListCtrl(&wide, nullptr, 4);
    queue->InitVirtualListView(4);
    EXPECT_TRUE(wide.Columns().empty()) << "a view without its window";

    queue->AttachListCtrl(&wide, &wide, 4);
    queue->InitVirtualListView(4);
    const std::vector<FakeListControl::Column> columns = wide.Columns();
    // Eight view columns; the first, second and last are checked for title, alignment and pixel
    // width.
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns[0], (FakeListControl::Column{L"URL", VirtualListControl::kColumnLeft, 300}))
        << "pixels, not a share of the control's width";
    EXPECT_EQ(columns[1],
              (FakeListControl::Column{L"Links / Added", VirtualListControl::kColumnRight, 100}));
    EXPECT_EQ(columns[7], (FakeListControl::Column{L"Log", VirtualListControl::kColumnLeft, 150}));

    // Every image is a whole 16 x 16 RGBA picture, in image order.
    const std::vector<std::string_view> images = wide.SmallImages();
    // Seven row images, identical to what LoadQueueRowImages supplies. PngPixels returns the full
    // 1040 bytes only for a valid 16 x 16 RGBA PNG, so each image must decode completely.
    ASSERT_EQ(images.size(), 7u);
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i], LoadQueueRowImages()[i]);
        const std::vector<unsigned char> pixels = PngPixels(images[i]);
        EXPECT_EQ(pixels.size(), 16u * (1 + 16 * 4));
    }
}

TEST_F(CZelkQueueBaseTest, ExportColumnsCarryKeysAndExportFlags)
{
    EXPECT_TRUE(queue->GetColumns().empty()) << "until the shell builds them";
    queue->BuildColumnSets();
    // Export flags are set by column index: 1 is turned on, 9 (Log) off, and 10, one past the last
    // of the ten columns, changes nothing.
    queue->SetColumnExported(1, true);
    queue->SetColumnExported(9, false);
    queue->SetColumnExported(10, true);
    std::wstring keys, flags;
    for (const ZK_LV_HEADER& column : queue->GetColumns()) {
        keys += column.keyName + L" ";
        flags += column.exportFlag ? L'1' : L'0';
    }
    EXPECT_EQ(keys, L"URL TotalLinks LinksAdded TotalResults ResultsAdded LinksDeep "
                    L"CrosslinkDeep Charset LangTag Log ");
    // Only TotalResults and Log are left out of the export.
    EXPECT_EQ(flags, L"1110111110");
    EXPECT_EQ(queue->GetColumns()[0].displayName, L"URL");
    // The export set keeps its own width value for URL, 70, apart from the 300 pixels the view
    // column gets.
    EXPECT_EQ(queue->GetColumns()[0].width, 70);
}

TEST_F(CZelkQueueBaseTest, CaptionsAndCountsFollowItemsBetweenViews)
{
    // Each view loads its caption name by numeric id before any item arrives.
    for (int view = 0; view < 4; ++view)
        queue->LoadViewCaption(138 + view, view);
    std::vector<std::uint32_t> ids;
    for (int i = 1; i <= 4; ++i)
        ids.push_back(Add(L"http://a.test/" + std::to_wstring(i)));

    // Hands out the next item, which must be id, stores code as its error and files it as a
    // finished download.
    const auto finish = [this](std::uint32_t id, HRESULT code) {
        std::unique_ptr<ZK_JOB> job;
        ASSERT_EQ(queue->GetNextAvailableItem(job), id);
        job->err = code;
        queue->ReplaceItem(id, job);
        queue->MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
    };
    const struct
    {
        const char* step;
        std::function<void()> act;
        const wchar_t* captions; // views 0 to 3
        // captions holds views 0 to 3 joined by a vertical bar, and counts holds each control's
        // item count after the step.
        std::vector<int> counts;
    } steps[] = {
        {"added",
         [] {},
         L"Processed : 0 of 4|[Queue] Success : 0|[Queue] Failed : 0|[Queue] Ignored : 0",
         {4, 0, 0, 0}},
        {"one done",
         [&] { finish(ids[0], 0); },
         L"Processed : 1 of 4|[Queue] Success : 1|[Queue] Failed : 0|[Queue] Ignored : 0",
         {4, 1, 0, 0}},
        {"one failed",
         [&] { finish(ids[1], kNotFound); },
         L"Processed : 2 of 4|[Queue] Success : 1|[Queue] Failed : 1|[Queue] Ignored : 0",
         {4, 1, 1, 0}},
        {"one skipped",
         [&] { queue->MarkItemFailed(ids[2], JOB_SKIPPED_THIS_SCAN); },
         L"Processed : 3 of 4|[Queue] Success : 1|[Queue] Failed : 1|[Queue] Ignored : 1",
         {4, 1, 1, 1}},
        {"the failed one rescanned",
         [&] { queue->ResetItem(ids[1]); },
         L"Processed : 2 of 4|[Queue] Success : 1|[Queue] Failed : 0|[Queue] Ignored : 1",
         {4, 1, 0, 1}},
        {"the skipped one deleted",
         [&] { queue->RemoveItem(ids[2]); },
         L"Processed : 1 of 3|[Queue] Success : 1|[Queue] Failed : 0|[Queue] Ignored : 0",
         {3, 1, 0, 0}},
        {"the done one back to waiting",
         [&] { queue->MarkItemStatus(ids[0], CZelkQueueBase::kPhaseParse, false, false); },
         L"Processed : 0 of 3|[Queue] Success : 0|[Queue] Failed : 0|[Queue] Ignored : 0",
         {3, 0, 0, 0}},
        {"a link added",
         [&] { Add(L"http://a.test/5"); },
         L"Processed : 0 of 4|[Queue] Success : 0|[Queue] Failed : 0|[Queue] Ignored : 0",
         {4, 0, 0, 0}},
    };
    // Steps run in order on one queue, and views must follow without any explicit refresh. A
    // skipped item counts as processed, a reset or a return to waiting takes an item back out of
    // its view and out of the processed count, and a deletion lowers the total.
    for (const auto& step : steps) {
        step.act();
        std::wstring captions;
        std::vector<int> counts;
        for (const FakeListControl& control : controls) {
            captions += (captions.empty() ? L"" : L"|") + control.Caption();
            counts.push_back(control.ItemCount());
        }
        EXPECT_EQ(captions, step.captions) << step.step;
        EXPECT_EQ(counts, step.counts) << step.step;
    }
}

TEST_F(CZelkQueueBaseTest, ChangedItemsAreFoundInTheirRowsAfterDeletions)
{
    std::vector<std::uint32_t> ids;
    for (int i = 1; i <= 6; ++i)
        ids.push_back(Add(L"http://a.test/" + std::to_wstring(i)));
    // All six items are handed out and filed as done, which places them in views 0 and 1.
    for (std::uint32_t id : ids) {
        std::unique_ptr<ZK_JOB> job;
        ASSERT_EQ(queue->GetNextAvailableItem(job), id);
        queue->MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
    }
    std::vector<int> rows;
    // Draining once discards the notes these moves left, so later calls see only what follows.
    for (int view = 0; view < 4; ++view)
        queue->TakeChangedRows(view, rows);

    ASSERT_TRUE(queue->RemoveItem(ids[0]));
    ASSERT_TRUE(queue->RemoveItem(ids[2]));
    for (int view = 0; view < 4; ++view) {
        // After rows moved up, TakeChangedRows returns true once per view, and the note is spent
        // by the next call.
        EXPECT_TRUE(queue->TakeChangedRows(view, rows)) << "rows moved up in view " << view;
        EXPECT_FALSE(queue->TakeChangedRows(view, rows));
    }

    // Items 2, 4, 5 and 6 are left in views 0 and 1; then 4 waits again.
    queue->MarkItemStatus(ids[3], CZelkQueueBase::kPhaseParse, false, false);
    // Leaving view 1 shifts that view's rows, while view 0 still shows the item at the same row.
    EXPECT_TRUE(queue->TakeChangedRows(1, rows)) << "it left the processed list";
    EXPECT_FALSE(queue->TakeChangedRows(0, rows));
    // Refreshing ids 5, 1, 4, 3 and 5 again notes each item's row in each view that shows it. The
    // repeat is kept once and rows come back sorted; in view 0 these items sit at rows 3, 0, 2 and
    // 1.
    for (int i : {5, 1, 4, 3, 5})
        queue->RefreshItemRow(ids[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(queue->TakeChangedRows(0, rows));
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(queue->TakeChangedRows(1, rows));
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2})) << "item 4 is not shown there";
    EXPECT_FALSE(queue->TakeChangedRows(2, rows));
    EXPECT_TRUE(rows.empty());

    // Detaching view 1's control stops notes for that view, while view 0 still records row 3 for
    // the last item.
    queue->AttachListCtrl(nullptr, nullptr, 1);
    queue->RefreshItemRow(ids[5]);
    EXPECT_FALSE(queue->TakeChangedRows(1, rows));
    EXPECT_TRUE(rows.empty()) << "a view without a control keeps no notes";
    EXPECT_FALSE(queue->TakeChangedRows(0, rows));
    EXPECT_EQ(rows, std::vector<int>{3});
}

// Run, Pause and Stop follow whether the queue holds work, which changes
// without a status word changing (a parse adding links to an emptied queue):
// the window is told each time the queue begins or ceases to hold work, and
// only then.
TEST_F(CZelkQueueBaseTest, TellsTheWindowWhenItBeginsOrCeasesToHoldWork)
{
    // Set already, so adding links changes no status word.
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_DATA_ADDED, false);
    NotifyRecorder window;
    std::uint32_t a = 0, b = 0, c = 0;
    // Files an item as a finished download.
    const auto finish = [&](std::uint32_t id) {
        queue->MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
    };
    const struct
    {
        const char* name;
        std::function<void()> step;
        // told is how many reports to the window the step alone must cause.
        int told;
    } steps[] = {
        {"first link", [&] { a = Add(L"http://a.test/1"); }, 1},
        {"second link", [&] { b = Add(L"http://a.test/2"); }, 0},
        {"handed out", [&] { HandOut(); }, 0},
        {"one filed", [&] { finish(a); }, 0},
        {"the last filed", [&] { HandOut(); finish(b); }, 1},
        {"a link found meanwhile", [&] { c = Add(L"http://a.test/3"); }, 1},
        {"a failed link", [&] { Add(L"http://a.test/4", 0, JS_FAILED); }, 0},
        {"failed by hand", [&] { queue->MarkItemFailed(c, kNotFound); }, 1},
        {"reset", [&] { queue->ResetItem(c); }, 1},
        {"deleted", [&] { queue->RemoveItem(c); }, 1},
        {"cleared while empty", [&] { queue->ClearQueue(); }, 0},
        {"added and cleared", [&] { Add(L"http://a.test/5"); queue->ClearQueue(); }, 2},
    };
    // The first waiting item begins work, and filing the last one, failing it or deleting it ends
    // it. Resetting the failed item begins work again, while a link added as already failed brings
    // no work and so no report.
    for (const auto& s : steps) {
        const int before = window.reflects;
        s.step();
        EXPECT_EQ(window.reflects - before, s.told) << s.name;
    }
}
