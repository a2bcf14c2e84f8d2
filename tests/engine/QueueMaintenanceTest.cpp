// Bulk edits and the domain lists applied, through the queue with its own
// filters.
#include "engine/CZelkQueueBase.h"

#include "engine/CZelkStatus.h"
#include "filters/BLOCK_REASON.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/FakeListControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Failure code given to the 'b' items by Put; the by-error cases filter on it, and it is also
// passed where any failed item should match.
constexpr HRESULT kNotFound = MakeHResult(0x800C0005u);

std::wstring HostKeyText(const std::wstring& host)
{
    return std::to_wstring(static_cast<std::int32_t>(GetDomainHash(L"http://" + host + L"/", 0)));
}

class QueueMaintenanceTest : public ::testing::Test
{
protected:
    QueueMaintenanceTest()
    {
        // Attaches the same fake control as both arguments for views 0 to 3. The tests read them
        // by index: 0 holds every item, 1 the processed ones, 2 the bad ones and 3 the skipped
        // ones.
        for (int view = 0; view < 4; ++view)
            queue.AttachListCtrl(&controls[view], &controls[view], view);
    }

    void SetUp() override
    {
        // Each test starts from empty project settings with the modified flag already set.
        theProjectSettings.Clear();
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    }
    void TearDown() override { theProjectSettings.Clear(); }

    // An item in one state: 'w' waiting, 'p' processed, 'b' bad, 's' skipped
    // (marked for this scan), 'i' in work.
    std::uint32_t Put(const std::wstring& url, char state, int links = 0, int results = 0,
                      std::uint32_t parent = 0)
    {
        auto job = std::make_unique<ZK_JOB>();
        job->url = url;
        job->deep = 1;
        job->parent = parent;
        // An in-work item gets JS_IN_WORK on the job and on insertion, so it never passes through
        // the waiting state.
        if (state == 'i') {
            job->stat = JS_IN_WORK;
            return queue.AddItem(job, JS_IN_WORK);
        }
        // Every other state starts as waiting. AddItem can return 0 when the queue refuses the
        // URL, and Put passes that 0 back.
        const std::uint32_t id = queue.AddItem(job, JS_WAITING);
        if (state == 'p') {
            // Finishing the download phase turns the waiting item into JS_DONE, which States reads
            // as 'p'.
            queue.MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
            std::unique_ptr<ZK_JOB> copy;
            // Counts are set on a copy and written back through UpdateItem. The "no links" and "no
            // results" actions read i_lnk and i_res.
            queue.GetItemCopy(id, copy);
            copy->i_lnk = links;
            copy->i_res = results;
            queue.UpdateItem(*copy);
        } else if (state == 'b' || state == 's') {
            // Both 'b' and 's' are failures told apart only by err: kNotFound for 'b',
            // JOB_SKIPPED_THIS_SCAN for 's'.
            queue.MarkItemFailed(id, state == 'b' ? kNotFound : JOB_SKIPPED_THIS_SCAN);
        }
        return id;
    }

    // The state of each item as Put names it; '-' for a deleted one, 'r' for
    // skipped by rule.
    std::string States(const std::vector<std::uint32_t>& ids)
    {
        std::string states;
        for (std::uint32_t id : ids) {
            std::unique_ptr<ZK_JOB> job;
            // An id the queue no longer holds reads as '-', so deletes can be checked by position.
            if (!queue.GetItemCopy(id, job)) {
                states += '-';
                continue;
            }
            switch (job->stat) {
            case JS_WAITING:
                states += 'w';
                break;
            case JS_IN_WORK:
                states += 'i';
                break;
            case JS_DONE:
                states += 'p';
                break;
            default:
                // Every other status counts as failed, and the letter comes from err alone. Any
                // code other than the two skip codes reads as 'b'.
                states += job->err == JOB_SKIPPED_THIS_SCAN ? 's'
                          : job->err == JOB_SKIPPED_BY_RULE ? 'r'
                                                            : 'b';
            }
        }
        return states;
    }

    int Rows(int view)
    {
        int rows = 0;
        std::unique_ptr<ZK_JOB> job;
        // Reads rows 0, 1, 2 and so on until a read fails. With three rows the read at 3 fails and
        // 3 is returned.
        while (queue.GetItemCopyByRow(&controls[view], rows, job))
            ++rows;
        return rows;
    }

    FakeListControl controls[4];
    CZelkQueueBase queue;
};

} // namespace

TEST_F(QueueMaintenanceTest, DeleteRescanAndSkipByDomainErrorAndSelection)
{
    using Edit = std::function<void(CZelkQueueBase&, FakeListControl*)>;
    // Scope 1 covers the URL's whole domain and scope 2 its folder and sub-folders. A code of 0
    // means no particular error code.
    const auto byDomain = [](const wchar_t* url, int scope, int action, HRESULT code = 0) {
        return [=](CZelkQueueBase& q, FakeListControl*) {
            q.ProcessItemsByDomain(url, scope, action, code);
        };
    };
    // Works on every domain at once. With code 0 the failure actions match any error code.
    const auto byError = [](int action, HRESULT code) {
        return [=](CZelkQueueBase& q, FakeListControl*) { q.ProcessItemsByError(action, code); };
    };
    const auto selected = [](int view, std::vector<int> rows, int action) {
        return [=](CZelkQueueBase& q, FakeListControl* controls) {
            // Row numbers are those of the given view. JOB_SKIPPED_THIS_SCAN is the code the skip
            // action gives.
            q.ProcessSelectedItems(action, rows, &controls[view], JOB_SKIPPED_THIS_SCAN);
        };
    };
    struct Case
    {
        const char* name;
        Edit edit;
        const char* states; // of the eight items below
    };
    // Actions as the cases use them: 1 delete all, 2 delete those with no links, 3 delete those
    // with no results, 4 delete failed, 5 rescan all, 6 rescan those with no links, 8 rescan
    // failed, 9 skip; 10 changes nothing. The folder case shows a path-boundary match: dir/2,
    // dir/sub/3 and dir/sub/4 go, but directory.html stays. The in-work item 6 and the b.test
    // items outside the domain keep their state in every domain case.
    const Case cases[] = {
        {"delete a domain", byDomain(L"http://a.test/", 1, 1), "-----iwp"},
        {"rescan a domain, written in capitals", byDomain(L"HTTP://A.TEST/", 1, 5), "wwwwwiwp"},
        {"delete a folder and its sub-folders", byDomain(L"http://a.test/dir/", 2, 1), "w---siwp"},
        {"delete what found no links", byDomain(L"http://a.test/", 1, 2), "wp---iwp"},
        {"delete what found no results", byDomain(L"http://a.test/", 1, 3), "w-p--iwp"},
        {"delete the failed ones, any code", byDomain(L"http://a.test/", 1, 4, kNotFound),
         "wpp--iwp"},
        {"rescan what found no links", byDomain(L"http://a.test/", 1, 6), "wpwwwiwp"},
        {"rescan the failed ones", byDomain(L"http://a.test/", 1, 8), "wppwwiwp"},
        // Failed items take the new code too; processed and in-work ones are kept.
        {"skip a domain", byDomain(L"http://a.test/", 1, 9, JOB_SKIPPED_THIS_SCAN), "sppssiwp"},
        {"no URL, no domain", byDomain(L"", 1, 1), "wppbsiwp"},
        {"delete one error group", byError(4, kNotFound), "wpp-siwp"},
        {"delete every failure", byError(4, 0), "wpp--iwp"},
        {"rescan the skipped", byError(8, JOB_SKIPPED_THIS_SCAN), "wppbwiwp"},
        {"rescan what found no links anywhere", byError(6, 0), "wpwwwiww"},
        {"by error, all items is no choice", byError(1, 0), "wppbsiwp"},
        {"mark every waiting one", byError(9, JOB_SKIPPED_THIS_SCAN), "sppbsisp"},
        {"delete selected rows, not the one in work", selected(0, {0, 5, 6}, 1), "-ppbsi-p"},
        {"rescan a selected bad row", selected(2, {0}, 5), "wppwsiwp"},
        {"skip a selected row", selected(0, {6}, 9), "wppbsisp"},
        {"a row past the end", selected(3, {1}, 1), "wppbsiwp"},
        {"no other action on a selection", selected(0, {0}, 2), "wppbsiwp"},
        {"an unknown action", byDomain(L"http://a.test/", 1, 10), "wppbsiwp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty queue holding the same eight items, so the expected
        // strings line up item by item.
        queue.ClearQueue();
        const std::vector<std::uint32_t> ids = {
            Put(L"http://a.test/1", 'w'),
            Put(L"http://a.test/dir/2", 'p', 3, 0),
            Put(L"http://a.test/dir/sub/3", 'p', 0, 2),
            Put(L"http://a.test/dir/sub/4", 'b'),
            Put(L"http://a.test/directory.html", 's'),
            Put(L"http://a.test/6", 'i'),
            Put(L"http://b.test/7", 'w'),
            Put(L"http://b.test/8", 'p', 0, 2),
        };
        ASSERT_EQ(States(ids), "wppbsiwp");
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);

        c.edit(queue, controls);
        const std::string states = States(ids);
        EXPECT_EQ(states, c.states);
        const bool changed = states != "wppbsiwp";
        EXPECT_EQ((theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED) != 0, changed);
        // The item count must equal the items not read as '-'. For "-----iwp" that is 3.
        EXPECT_EQ(queue.GetCount(),
                  static_cast<int>(std::count_if(states.begin(), states.end(),
                                                 [](char s) { return s != '-'; })));
        // The views must follow the edit: view 0 shows every item, view 2 the 'b' ones and view 3
        // the 's' ones.
        EXPECT_EQ(Rows(0), queue.GetCount());
        EXPECT_EQ(Rows(2), static_cast<int>(std::count(states.begin(), states.end(), 'b')));
        EXPECT_EQ(Rows(3), static_cast<int>(std::count(states.begin(), states.end(), 's')));
    }
}

// "All child documents linked to selected": only the waiting links found on
// the selected pages are skipped.
TEST_F(QueueMaintenanceTest, SkippingChildrenOfSelectedRowsTouchesOnlyTheirWaitingLinks)
{
    // a and b are processed, so they are rows 0 and 1 of the processed view, control 1. c is
    // waiting and is absent from that view.
    const std::uint32_t a = Put(L"http://a.test/", 'p');
    const std::uint32_t b = Put(L"http://b.test/", 'p');
    const std::uint32_t c = Put(L"http://c.test/", 'w');
    const std::vector<std::uint32_t> children = {
        Put(L"http://a.test/1", 'w', 0, 0, a), Put(L"http://a.test/2", 'p', 0, 0, a),
        Put(L"http://x.test/3", 'w', 0, 0, a), Put(L"http://a.test/4", 'i', 0, 0, a),
        Put(L"http://b.test/5", 'w', 0, 0, b), Put(L"http://c.test/6", 'w', 0, 0, c),
        Put(L"http://a.test/7", 'b', 0, 0, a)};
    // Rows of the processed view: a and b; c is waiting, not selected.
    queue.ProcessChildrenOfSelected({0}, &controls[1], JOB_SKIPPED_THIS_SCAN);
    // Only a's waiting children, /1 and x.test/3, are skipped, whatever their host. Its processed,
    // in-work and bad children keep their state.
    EXPECT_EQ(States(children), "spsiwwb");
    EXPECT_EQ(States({a, b, c}), "ppw") << "the selected pages themselves stay";

    // Adding row 1 also skips b's waiting child /5. c's child stays waiting because c is in no
    // selected row.
    queue.ProcessChildrenOfSelected({0, 1}, &controls[1], JOB_SKIPPED_THIS_SCAN);
    EXPECT_EQ(States(children), "spsiswb");
    // An empty selection and a row past the end both leave every child as it was.
    queue.ProcessChildrenOfSelected({}, &controls[0], JOB_SKIPPED_THIS_SCAN);
    queue.ProcessChildrenOfSelected({9}, &controls[0], JOB_SKIPPED_THIS_SCAN);
    EXPECT_EQ(States(children), "spsiswb");
}

TEST_F(QueueMaintenanceTest, DeletedLinksStayOutAndItemsInWorkStillFile)
{
    const std::uint32_t waiting = Put(L"http://a.test/1", 'w');
    const std::uint32_t inWork = Put(L"http://a.test/2", 'i');
    // The delete removes the waiting item but keeps the one in work.
    queue.ProcessItemsByDomain(L"http://a.test/", 1, 1, 0);
    EXPECT_EQ(States({waiting, inWork}), "-i");
    EXPECT_EQ(Put(L"http://a.test/1", 'w'), 0u) << "a deleted URL never enters again";

    // The in-work item can still finish its download after the delete, and it then appears as the
    // single row of the processed view.
    queue.MarkItemStatus(inWork, CZelkQueueBase::kPhaseDownload, true, false);
    EXPECT_EQ(States({inWork}), "p");
    EXPECT_EQ(Rows(1), 1);
}

// A processed page whose parse still runs is left alone by deletes and
// rescans until its worker is done with it.
TEST_F(QueueMaintenanceTest, PagesStillBeingParsedAreLeftAlone)
{
    const std::uint32_t parsing = Put(L"http://a.test/1", 'p');
    queue.SetItemParsePending(parsing, true);
    // Action 1 is a delete and action 5 a rescan. While the parse is pending, neither touches the
    // item.
    for (int action : {1, 5})
        queue.ProcessItemsByDomain(L"http://a.test/", 1, action, 0);
    EXPECT_EQ(States({parsing}), "p");
    // No item was put back to waiting, which confirms the rescan skipped it.
    EXPECT_EQ(queue.GetWaitingCount(), 0);

    queue.SetItemParsePending(parsing, false);
    // Once the flag is cleared, the same rescan turns the page back into a waiting item.
    queue.ProcessItemsByDomain(L"http://a.test/", 1, 5, 0);
    EXPECT_EQ(States({parsing}), "w");
}

TEST_F(QueueMaintenanceTest, ListsAppliedToWaitingItemsWithTheirReasons)
{
    const std::vector<std::uint32_t> ids = {
        Put(L"http://a.test/1", 'w'), Put(L"http://a.test/2", 'p'),
        Put(L"http://b.test/1", 'w'), Put(L"http://www.b.test/1", 'w'),
        Put(L"http://b.test/2", 'b'), Put(L"http://c.test/1", 'w'),
        Put(L"http://c.test/2", 'w'), Put(L"http://x.c.test/1", 'w'),
        Put(L"http://d.test/1", 'w'), Put(L"search://engine/?q=d", 'w'),
    };
    // b.test and the hosts below it ignored for the user, a.test blocked by
    // the server; a project entry in the application's list does not count.
    theProjectSettings.SetString(L"IgnoreDomains", L"b.test\t64\t2\t" + HostKeyText(L"b.test"));
    theAppSettings.SetString(L"BlockDomains", L"a.test\t1\t0\t" + HostKeyText(L"a.test") +
                                                  L"\nd.test\t64\t0\t" + HostKeyText(L"d.test"));
    // Loads both lists. The application settings are cleared right after, so the loaded lists are
    // kept, not reread.
    queue.ReloadFilters();
    theAppSettings.Clear();
    queue.ApplyIgnoreList();
    queue.ApplyBlockList();
    EXPECT_EQ(States(ids), "-prrbwwwww") << "waiting items only";

    // Blocking a domain by one of its items removes the waiting items of
    // exactly that host, and stores the project's part of the list.
    EXPECT_TRUE(queue.BlockDomain(ids[5], kReasonPreprocessing));
    // Both c.test items are deleted, but x.c.test/1 stays because only the exact host is blocked.
    EXPECT_EQ(States(ids), "-prrb--www");
    // Only the new c.test entry is stored in the project; the a.test entry from the application
    // list is not written there.
    EXPECT_EQ(theProjectSettings.GetString(L"BlockDomains"),
              L"c.test\t128\t0\t" + HostKeyText(L"c.test"));
    EXPECT_FALSE(queue.BlockDomain(ids[5], kReasonPreprocessing)) << "no such item any more";
    EXPECT_FALSE(queue.IgnoreDomain(ids[9], kReasonKeywordFilter)) << "a search page";

    // The d.test item is skipped by rule and its entry is added to the project's ignore list. A
    // second call on the same domain returns false.
    EXPECT_TRUE(queue.IgnoreDomain(ids[8], kReasonKeywordFilter));
    EXPECT_FALSE(queue.IgnoreDomain(ids[8], kReasonKeywordFilter)) << "listed already";
    EXPECT_EQ(States(ids), "-prrb--wrw");
    const std::wstring stored = theProjectSettings.GetString(L"IgnoreDomains");
    // The stored list now holds the new d.test entry alongside the earlier b.test one.
    EXPECT_NE(stored.find(L"d.test\t16\t0\t"), std::wstring::npos);
    EXPECT_NE(stored.find(L"b.test\t64\t2\t"), std::wstring::npos);

    // A script's entry acts at once but is not stored with the project.
    queue.AddDomainToIgnoreList(L"http://x.c.test/index.html", kReasonApplication);
    // The host of the given URL, x.c.test, is ignored at once, but the project setting is
    // unchanged.
    EXPECT_EQ(States(ids), "-prrb--rrw");
    EXPECT_EQ(theProjectSettings.GetString(L"IgnoreDomains"), stored);
    EXPECT_NE(Put(L"http://x.c.test/2", 'w'), 0u);
    EXPECT_EQ(Rows(3), 5) << "items added to an ignored domain are skipped too";
}

TEST_F(QueueMaintenanceTest, ChangedRowsWaitForTheViewsTimer)
{
    const std::uint32_t first = Put(L"http://a.test/1", 'w');
    const std::uint32_t second = Put(L"http://a.test/2", 'w');
    std::vector<int> rows;
    // Nothing has been noted yet, so no view reports anything.
    for (int view = 0; view < 4; ++view)
        EXPECT_FALSE(queue.TakeChangedRows(view, rows));

    // Noting the same item twice gives its row 1 once. The call returns false even though it hands
    // back a row.
    queue.RefreshItemRow(second);
    queue.RefreshItemRow(second);
    EXPECT_FALSE(queue.TakeChangedRows(0, rows));
    EXPECT_EQ(rows, std::vector<int>{1});
    // A take empties the notes, so the next take finds none.
    EXPECT_FALSE(queue.TakeChangedRows(0, rows));
    EXPECT_TRUE(rows.empty()) << "taken once";

    // After the bulk skip, every view returns true once, and the second take returns false.
    queue.ProcessItemsByDomain(L"http://a.test/", 1, 9, JOB_SKIPPED_THIS_SCAN);
    for (int view = 0; view < 4; ++view) {
        EXPECT_TRUE(queue.TakeChangedRows(view, rows)) << view;
        EXPECT_FALSE(queue.TakeChangedRows(view, rows)) << view;
    }

    // A crawl with nobody reading the notes keeps no more than a few hundred.
    for (std::uint32_t id = 1; id <= 600; ++id)
        queue.RefreshItemRow(id);
    EXPECT_TRUE(queue.TakeChangedRows(0, rows));

    // With view 0 detached, a refresh notes nothing for it.
    queue.AttachListCtrl(nullptr, nullptr, 0);
    queue.RefreshItemRow(first);
    EXPECT_FALSE(queue.TakeChangedRows(0, rows));
    EXPECT_TRUE(rows.empty()) << "no view, nothing noted";
}
