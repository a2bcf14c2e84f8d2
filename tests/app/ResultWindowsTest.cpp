// The result and queue windows as the engine and the monitor panel open and
// close them, and what engine threads hand them.
#include "app/views/ResultWindows.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/ListCommands.h"
#include "app/views/CResultFrame.h"
#include "app/views/CResultView.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/EngineNotify.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <memory>
#include <thread>

namespace {

using StorePtr = std::unique_ptr<CZelkResultsBase, ZelkRelease>;

// A result store of one field, its view captioned as a results scheme does.
StorePtr MakeStore(const std::wstring& name, const std::wstring& caption,
                   CZelkFormulaBase& formula)
{
    StorePtr store(new CZelkResultsBase(name, 2));
    store->SetFormula(&formula);
    store->SetViewCaption(caption, 0);
    store->SetColumnNames(L"Value\tPage", 0);
    return store;
}

std::wstring TabText(wxAuiNotebook& tabs, std::size_t page)
{
    return tabs.GetPageText(page).ToStdWstring();
}

// What the notebook does when its close button is clicked: asks, then
// deletes the page unless refused.
bool UserClosesTab(wxAuiNotebook& tabs, std::size_t page)
{
    wxAuiNotebookEvent ask(wxEVT_AUINOTEBOOK_PAGE_CLOSE, tabs.GetId());
    ask.SetSelection(static_cast<int>(page));
    ask.SetEventObject(&tabs);
    tabs.GetEventHandler()->ProcessEvent(ask);
    if (!ask.IsAllowed())
        return false;
    tabs.DeletePage(page);
    return true;
}

// The list's own window for its rows, which gets the mouse: the tallest of
// its children (the other is the header).
wxWindow* RowsWindow(CResultView& view)
{
    wxWindow* rows = nullptr;
    for (wxWindow* child : view.GetChildren()) {
        if (!rows || child->GetSize().GetHeight() > rows->GetSize().GetHeight())
            rows = child;
    }
    return rows;
}

void Mouse(wxWindow& target, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(&target);
    target.GetEventHandler()->ProcessEvent(event);
}

std::uint32_t AddLink(CZelkQueueBase& queue, const std::wstring& url)
{
    auto job = std::make_unique<ZK_JOB>();
    job->url = url;
    return queue.AddItem(job, 0);
}

class ResultWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runner.Start({"-Silence"}));
        frame = runner.App().MainWindow();
        tabs = frame->Tabs();
        core = CZelkMainCore::GetInstance();
        formula.SetField(0);
        emails = MakeStore(L"Email.Result", L"E-mails", formula);
        phones = MakeStore(L"Phone.Result", L"Phones", formula);
    }

    void TearDown() override
    {
        // The views go while their stores still stand.
        core->ClearProject();
        runner.Pump();
        emails.reset();
        phones.reset();
        runner.Dialogs().answer = wxID_YES; // results were added: leave unsaved
        frame->Close();
        runner.Run();
    }

    // The engine's reset of the views, from an engine thread as in a run.
    void ResetViews()
    {
        core->AddResultsContainer(emails.get());
        core->AddResultsContainer(phones.get());
        std::thread engine([this] { core->ResetResultViews(); });
        engine.join();
        runner.Pump();
    }

    ResultWindows& Windows() { return frame->ResultViews(); }
    CResultFrame* FrameOf(const CZelkVirtualLV* source, int view = 0)
    {
        return Windows().FindFrame(source, view);
    }

    AppRunner runner;
    CZELK3_Window* frame = nullptr;
    wxAuiNotebook* tabs = nullptr;
    CZelkMainCore* core = nullptr;
    CZelkSimpleFormula formula{L"Key"};
    StorePtr emails, phones;
};

} // namespace

TEST_F(ResultWindowsTest, TheEngineOpensOneTabPerStoreThenTheQueueNoneClosable)
{
    CZelkQueueBase& queue = core->GetQueue();
    ResetViews();

    ASSERT_EQ(tabs->GetPageCount(), 4u) << "the start page and three views";
    EXPECT_EQ(TabText(*tabs, 1), L"(0) E-mails");
    EXPECT_EQ(TabText(*tabs, 2), L"(0) Phones");
    EXPECT_EQ(TabText(*tabs, 3), L"Processed : 0 of 0");
    EXPECT_EQ(tabs->GetSelection(), 3) << "the queue opens last and in front";
    EXPECT_EQ(Windows().ActiveListView(), &FrameOf(&queue)->View());
    EXPECT_EQ(Windows().ActiveListObject(), static_cast<CZelkClassBase*>(&queue));
    EXPECT_EQ(FrameOf(emails.get())->HelpTopic(), L"interface_results.htm");
    EXPECT_EQ(FrameOf(&queue)->HelpTopic(), L"interface_queue.htm");
    EXPECT_EQ(FrameOf(emails.get())->View().GetColumnCount(), 2);
    EXPECT_EQ(FrameOf(&queue)->View().GetColumnCount(), 8);
    for (std::size_t page = 1; page < 4; ++page)
        EXPECT_FALSE(UserClosesTab(*tabs, page)) << page;
    ASSERT_EQ(tabs->GetPageCount(), 4u);

    // A new project: the old views close, and an open request queued before
    // the change for a store the core has let go opens nothing.
    core->ClearProject();
    EngineNotify::OpenResultView(emails.get());
    runner.Pump();
    EXPECT_EQ(tabs->GetPageCount(), 1u);
    EXPECT_FALSE(emails->IsViewAttached(0));
    EXPECT_FALSE(queue.IsViewAttached(0));
    EXPECT_EQ(Windows().ActiveListView(), nullptr);

    // Opened as a project file opens them: each new tab in front.
    Windows().InsertNewTabsFirst(true);
    ResetViews();
    ASSERT_EQ(tabs->GetPageCount(), 4u);
    EXPECT_EQ(TabText(*tabs, 0), L"Processed : 0 of 0");
    EXPECT_EQ(TabText(*tabs, 1), L"(0) Phones");
    EXPECT_EQ(TabText(*tabs, 2), L"(0) E-mails");
}

TEST_F(ResultWindowsTest, CountsAndCaptionsFromEngineThreadsShowOnTheTick)
{
    CZelkQueueBase& queue = core->GetQueue();
    ResetViews();
    CResultFrame& results = *FrameOf(emails.get());
    CResultFrame& links = *FrameOf(&queue);

    std::thread worker([&] {
        for (const wchar_t* address : {L"a@acme.test", L"b@acme.test", L"c@acme.test"})
            emails->AddResult({address, L""}, 0, nullptr, L"");
        AddLink(queue, L"http://acme.test/");
        AddLink(queue, L"http://acme.test/contact");
    });
    worker.join();
    EXPECT_EQ(results.Title(), L"(0) E-mails") << "not before the tick";
    EXPECT_EQ(results.View().GetItemCount(), 0);

    results.ApplyUpdates();
    links.ApplyUpdates();
    EXPECT_EQ(results.Title(), L"(3) E-mails");
    EXPECT_EQ(TabText(*tabs, 1), L"(3) E-mails");
    ASSERT_EQ(results.View().GetItemCount(), 3);
    EXPECT_EQ(results.View().GetItemText(1, 0), "b@acme.test");
    EXPECT_EQ(links.Title(), L"Processed : 0 of 2");
    ASSERT_EQ(links.View().GetItemCount(), 2);
    EXPECT_EQ(links.View().GetItemText(1, 0), "http://acme.test/contact");

    // Rows: striped backgrounds, failed links drawn red.
    queue.MarkItemFailed(CZelkQueueBase::GetUrlId(L"http://acme.test/contact"), 0x800C0005);
    links.ApplyUpdates();
    EXPECT_EQ(links.View().GetItemBackgroundColour(0), wxColour(255, 255, 255));
    EXPECT_EQ(links.View().GetItemBackgroundColour(1), wxColour(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(links.View().GetItemTextColour(0), wxColour(0, 0, 0));
    EXPECT_EQ(links.View().GetItemTextColour(1), wxColour(255, 0, 0));
    EXPECT_EQ(links.Title(), L"Processed : 1 of 2");

    // A left click selects its row and makes the list the active one; the
    // right button leaves the selection as it is.
    CResultView& list = links.View();
    runner.Pump(); // the list lays out its new rows when idle
    wxWindow* rows = RowsWindow(list);
    ASSERT_NE(rows, nullptr);
    wxRect second;
    ASSERT_TRUE(list.GetItemRect(1, second));
    Windows().SetActiveListView(nullptr, nullptr, false);
    const long selectedAndFocused = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    list.SetItemState(0, selectedAndFocused, selectedAndFocused);
    // Item rectangles are in the list's coordinates, the mouse in its rows'.
    const wxPoint onSecond = second.GetPosition() + wxPoint(4, 2) - rows->GetPosition();
    int menus = 0;
    frame->ListViewCommands().SetMenuShower([&menus](wxMenu&) { ++menus; });
    Mouse(*rows, wxEVT_RIGHT_DOWN, onSecond);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(list.GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_EQ(list.GetItemState(1, wxLIST_STATE_SELECTED), 0);
    Mouse(*rows, wxEVT_LEFT_DOWN, onSecond);
    EXPECT_EQ(list.GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_EQ(Windows().ActiveListView(), &list);
}

TEST_F(ResultWindowsTest, QueueViewsOfTheMonitorPanelOpenOnceAndMayBeClosed)
{
    CZelkQueueBase& queue = core->GetQueue();
    ResetViews();
    const std::size_t before = tabs->GetPageCount();

    CResultFrame* bad = Windows().ShowQueueView(queue, 2);
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->View().IsClosable());
    EXPECT_EQ(tabs->GetPageCount(), before + 1);
    tabs->SetSelection(0);
    EXPECT_EQ(Windows().ShowQueueView(queue, 2), bad) << "brought to the front";
    EXPECT_EQ(tabs->GetPageCount(), before + 1);
    EXPECT_EQ(tabs->GetPage(static_cast<std::size_t>(tabs->GetSelection())), bad);

    const CResultView* closed = &bad->View();
    EXPECT_EQ(Windows().ActiveListView(), closed);
    EXPECT_TRUE(UserClosesTab(*tabs, static_cast<std::size_t>(tabs->GetPageIndex(bad))));
    EXPECT_FALSE(queue.IsViewAttached(2));
    EXPECT_NE(Windows().ActiveListView(), closed) << "no list command reaches a closed view";
    bad = Windows().ShowQueueView(queue, 2);
    ASSERT_NE(bad, nullptr) << "a new window for the view";
    EXPECT_TRUE(queue.IsViewAttached(2));

    // The close-tab command closes a closable view once its event is done,
    // and leaves the queue's main view alone.
    for (CResultFrame* target : {FrameOf(&queue, 0), bad}) {
        wxCommandEvent close(wxEVT_MENU, ID_CLOSE_RESULT_TAB);
        target->GetEventHandler()->ProcessEvent(close);
    }
    runner.Pump();
    EXPECT_EQ(FrameOf(&queue, 2), nullptr);
    EXPECT_NE(FrameOf(&queue, 0), nullptr);
}

// A store that goes while its window is open leaves a window that asks it
// nothing more and still closes cleanly.
TEST_F(ResultWindowsTest, AWindowOutlivesItsStore)
{
    CResultFrame* window = Windows().OpenResultWindow(emails.get(), L"");
    ASSERT_NE(window, nullptr);
    emails->AddResult({L"a@acme.test", L""}, 0, nullptr, L"");
    window->ApplyUpdates();
    ASSERT_EQ(window->View().GetItemText(0, 0), "a@acme.test");

    const CZelkVirtualLV* gone = emails.get();
    emails.reset();
    window->ApplyUpdates();
    EXPECT_EQ(window->View().GetItemText(0, 0), "");
    EXPECT_EQ(window->View().GetItemTextColour(0), wxColour(0, 0, 0));
    Windows().CloseResultViews(gone);
    EXPECT_EQ(Windows().Frames().size(), 0u);
}
