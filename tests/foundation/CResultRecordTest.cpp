/*
 * Tests how a CResultRecord is linked to a list source, here FakeListSource used as a
 * CZelkVirtualLV, by view index, and how cell requests and other calls reach that source. Draw
 * asks for one cell's text through a control. The answers look like "3,1@2", naming row, column
 * and serving view, or are empty when no linked view shows that control. The threaded cases run an
 * engine side and a UI side together: attaching must not deadlock against a cell waiting for
 * csQueue, and destroying the source must wait for a cell or call already in progress.
 */
#include "foundation/CResultRecord.h"
#include "foundation/ListItemRequest.h"
#include "platform/Waitable.h"
#include "tests/support/FakeListControl.h"
#include "tests/support/FakeListSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using platform::Event;

namespace {
// Requests only the text of one cell, by default row 3, column 1, seen through the given control,
// and returns whatever the record filled in.
std::wstring Draw(CResultRecord& record, VirtualListControl* control, int row = 3, int column = 1)
{
    ListItemRequest request;
    request.row = row;
    request.column = column;
    request.wantText = true;
    record.GetDispInfo(request, control);
    return request.text;
}
} // namespace

TEST(CResultRecord, CellsReachTheViewThatShowsTheControl)
{
    FakeListSource source;
    FakeListControl first, second, stranger;
    CResultRecord record;
    EXPECT_EQ(Draw(record, &first), L"") << "not linked yet";

    // The third argument is the view index. The same control may appear in several views, and the
    // record is linked at view 2.
    source.AttachListCtrl(&first, nullptr, 2);
    source.AttachListCtrl(&second, nullptr, 4);
    source.AttachListCtrl(&second, nullptr, 7);
    source.AttachResultRecord(&record, 2);
    // The reply names the view that served the cell, so the test can see which link was used.
    EXPECT_EQ(Draw(record, &first), L"3,1@2");
    EXPECT_EQ(Draw(record, &second, 0, 5), L"0,5@4") << "the first view with that control";
    EXPECT_EQ(Draw(record, &stranger), L"") << "a control of no view";
    EXPECT_EQ(Draw(record, nullptr), L"");

    // Attaching a null control at view 2 removes first from every view.
    source.AttachListCtrl(nullptr, nullptr, 2);
    EXPECT_EQ(Draw(record, &first), L"") << "detached control";

    ListItemRequest request;
    // The static callback returns 1 when given no source and 0 when a source takes the request.
    EXPECT_EQ(CZelkVirtualLV::GetDispInfoCallback(nullptr, request, &first), 1);
    EXPECT_EQ(CZelkVirtualLV::GetDispInfoCallback(&source, request, &first), 0);
}

TEST(CResultRecord, LinksAreCutWhicheverSideGoesFirst)
{
    FakeListControl control;
    CResultRecord survivor;
    {
        FakeListSource source;
        source.AttachListCtrl(&control, nullptr, 0);
        source.AttachResultRecord(&survivor, 0);
        // A view that goes before its source leaves nothing dangling behind.
        auto early = std::make_unique<CResultRecord>();
        source.AttachResultRecord(early.get(), 1);
        // Destroying early while the source lives must unlink view 1 without touching survivor's
        // link at view 0.
        early.reset();
        EXPECT_EQ(Draw(survivor, &control), L"3,1@0");
    }
    EXPECT_EQ(Draw(survivor, &control), L"") << "source destroyed";
}

TEST(CResultRecord, AReplacedRecordNoLongerReachesTheSource)
{
    FakeListControl control;
    CResultRecord replaced, twice, newcomer;
    {
        FakeListSource source;
        source.AttachListCtrl(&control, nullptr, 0);
        source.AttachResultRecord(&replaced, 0);
        // Attaching another record at the same view unlinks the one it replaces.
        source.AttachResultRecord(&newcomer, 0);
        EXPECT_EQ(Draw(replaced, &control), L"");
        EXPECT_EQ(Draw(newcomer, &control), L"3,1@0");

        source.AttachResultRecord(&twice, 5);
        source.AttachResultRecord(&twice, 6);
        // A record attached at two views keeps the later link when the earlier one is cleared with
        // nullptr.
        source.AttachResultRecord(nullptr, 5);
        EXPECT_EQ(Draw(twice, &control), L"3,1@0") << "still linked at view 6";
    }
    EXPECT_EQ(Draw(replaced, &control), L"");
    EXPECT_EQ(Draw(twice, &control), L"");
}

TEST(CResultRecord, ARecordMovedToAnotherSourceStaysWithIt)
{
    FakeListControl control;
    CResultRecord record;
    FakeListSource second;
    second.AttachListCtrl(&control, nullptr, 1);
    {
        FakeListSource first;
        first.AttachResultRecord(&record, 0);
        // Attaching to second moves the record, so destroying first must not unlink it.
        second.AttachResultRecord(&record, 1);
    }
    EXPECT_EQ(Draw(record, &control), L"3,1@1");
}

// An engine thread holding the source's lock attaches a view while the UI
// thread is filling a cell that waits for that lock: neither may wait for
// the other.
TEST(CResultRecord, AttachingWhileACellWaitsForTheSourceLockDoesNotDeadlock)
{
    FakeListSource source;
    FakeListControl control, other;
    CResultRecord record, otherRecord;
    source.AttachListCtrl(&control, nullptr, 0);
    source.AttachResultRecord(&record, 0);

    Event entered;
    source.onCell = [&] { entered.Set(); };
    std::wstring text;
    std::thread ui;
    {
        // The test thread acts as the engine and holds csQueue. entered proves the UI thread
        // reached onCell, which runs before it blocks on that lock.
        std::scoped_lock engine(source.csQueue);
        ui = std::thread([&] { text = Draw(record, &control); });
        entered.Wait();
        // These attaches and the caption change finish only if they never wait for the blocked
        // cell.
        source.AttachResultRecord(&record, 0);
        source.AttachListCtrl(&other, nullptr, 1);
        source.AttachResultRecord(&otherRecord, 1);
        source.SetViewCaption(L"Processed", 0);
    }
    ui.join();
    // Once the lock is released the cell is filled from view 0, which is still linked to the
    // record.
    EXPECT_EQ(text, L"3,1@0");
}

TEST(CResultRecord, ASourceGoingAwayWaitsForTheCellBeingFilled)
{
    auto source = std::make_unique<FakeListSource>();
    FakeListControl control;
    CResultRecord record;
    source->AttachListCtrl(&control, nullptr, 0);
    source->AttachResultRecord(&record, 0);

    // The events order the steps: the cell is held inside onCell while the source starts
    // unlinking, and only then released.
    Event entered, release, unlinking;
    int filledWhenUnlinked = -1;
    source->onCell = [&] {
        entered.Set();
        release.Wait();
    };
    source->beforeUnlink = [&] { unlinking.Set(); };
    FakeListSource* going = source.get(); // reset() clears the pointer first
    source->afterUnlink = [&] { filledWhenUnlinked = going->cellsFilled; };

    std::thread ui([&] { Draw(record, &control); });
    entered.Wait();
    std::thread engine([&] { source.reset(); });
    unlinking.Wait();
    release.Set();
    engine.join();
    ui.join();
    // A value of 1 means unlinking finished after the held cell completed, so the destructor
    // waited for it.
    EXPECT_EQ(filledWhenUnlinked, 1);
    EXPECT_EQ(Draw(record, &control), L"");
}

TEST(CResultRecord, AttachDetachAndDrawFromTwoThreads)
{
    auto source = std::make_unique<FakeListSource>();
    FakeListControl controls[2];
    CResultRecord records[2];
    std::atomic<bool> stop{false};
    // Manual reset keeps drawn signalled once set, until the engine resets it itself.
    Event drawn(Event::ResetMode::Manual);

    std::thread ui([&] {
        for (int i = 0; !stop; ++i) {
            const std::wstring text = Draw(records[i % 2], &controls[i % 2], i % 7);
            if (!text.empty())
                drawn.Set();
        }
    });
    std::thread engine([&] {
        for (int i = 0; i < 3000; ++i) {
            const int view = i % 3;
            // Every fourth round clears the control and every fifth clears the record, across
            // three views and two controls, so the links churn under the drawing thread.
            source->AttachListCtrl(i % 4 ? &controls[i % 2] : nullptr, nullptr, view);
            source->AttachResultRecord(i % 5 ? &records[i % 2] : nullptr, view);
            source->SetViewCaption(std::to_wstring(i), view);
            source->SetColumnNames(L"URL\tStatus", view);
        }
        source->AttachListCtrl(&controls[0], nullptr, 0);
        source->AttachResultRecord(&records[0], 0);
        // A cell drawn before now may be all the loop above saw; wait for one
        // the last links served, then go while cells are asked.
        drawn.Reset();
        drawn.Wait();
        // The source goes away while the UI thread may still be drawing, and afterwards both
        // records must be unlinked.
        source.reset();
        stop = true;
    });
    engine.join();
    ui.join();
    EXPECT_EQ(Draw(records[0], &controls[0]), L"");
    EXPECT_EQ(Draw(records[1], &controls[1]), L"");
}

// The view's other questions (row colours, detaching) reach the source only
// while the record is linked, and a source going away waits for them.
TEST(CResultRecord, CallsOnTheSourceRunOnlyWhileLinked)
{
    auto source = std::make_unique<FakeListSource>();
    CResultRecord record;
    const auto reached = [&record] {
        const CZelkVirtualLV* seen = nullptr;
        // CallSource runs the callback with the source only while the record is linked, and
        // returns whether it ran.
        const bool ran = record.CallSource([&](CZelkVirtualLV& s) { seen = &s; });
        return ran ? seen : nullptr;
    };
    EXPECT_EQ(reached(), nullptr) << "not linked yet";
    source->AttachResultRecord(&record, 3);
    EXPECT_EQ(reached(), source.get());

    Event inside, release, unlinking;
    std::atomic<bool> released{false}, leftFirst{false};
    std::thread ui([&] {
        record.CallSource([&](CZelkVirtualLV&) {
            inside.Set();
            release.Wait();
        });
    });
    inside.Wait();
    source->beforeUnlink = [&] { unlinking.Set(); };
    // afterUnlink records whether the UI call had already been released when unlinking ended.
    source->afterUnlink = [&] { leftFirst = released.load(); };
    std::thread engine([&] { source.reset(); });
    unlinking.Wait();
    released = true;
    release.Set();
    engine.join();
    ui.join();
    EXPECT_TRUE(leftFirst) << "the source waited for the call";
    EXPECT_EQ(reached(), nullptr) << "source destroyed";
}
