// The commands on the active list: what the queue's and the result stores'
// commands do to the selection, its domain, its folder and the error groups,
// which commands a selection enables, and what they leave alone.
#include "app/ListCommands.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/OpenWebPage.h"
#include "app/views/CResultFrame.h"
#include "app/views/CResultView.h"
#include "app/views/ResultWindows.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/DownloadErrors.h"
#include "engine/ZK_JOB.h"
#include "foundation/GlobalSettings.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Name under which the test's result store is registered in SetUp and unregistered again in
// TearDown.
constexpr wchar_t kStoreName[] = L"ListTest.Result";

// A queue item as Put names its state: 'w' waiting, 'p' processed, 't'
// failed by time-out, 'h' host not found, 'n' no such document, 's' skipped
// for this scan, 'i' in work.
struct ITEM
{
    const wchar_t* url;
    // One of the letters above. Fill turns it into a queue status or failure code, and States maps
    // each status back to the same letter.
    char state;
    int parent = -1; // index of the item whose page held the link
};

// Every status and error group over three hosts; item 5 is in work.
const ITEM kItems[] = {
    {L"http://127.0.0.2/", 'p'},          // 0
    {L"http://127.0.0.2/a.html", 'w', 0}, // 1
    {L"http://127.0.0.2/b.html", 't', 0}, // 2
    {L"http://127.0.0.3/", 'p'},          // 3
    {L"http://127.0.0.3/x/y.html?q=1", 'p', 3},
    {L"http://127.0.0.2/c.html", 'i', 0}, // 5
    {L"http://127.0.0.3/X/z.html", 'w', 4},
    {L"http://127.0.0.3/x/deep/w.html", 'w', 4},
    {L"http://127.0.0.3/xy.html", 'w', 3},
    {L"http://127.0.0.4/", 'h'},
    {L"http://127.0.0.4/t", 't'},
    {L"http://127.0.0.4/n", 'n'},
    {L"http://127.0.0.4/s", 's'},
};
// kItems' states in order, one letter per item. States must read this right after Fill, and a
// command that does nothing must leave it unchanged.
constexpr char kStates[] = "pwtppiwwwhtns";

// Starts the app with -Silence and registers a two-field result store with the core. It records
// context menus as label lists and web pages as URLs instead of showing or opening them.
class ListCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runner.Start({"-Silence"}));
        frame = runner.App().MainWindow();
        core = CZelkMainCore::GetInstance();
        formula.SetField(0);
        // store is read from made before Register is handed it, so the pointer is at hand whatever
        // Register does with made.
        std::unique_ptr<CZelkResultsBase, ZelkRelease> made(new CZelkResultsBase(kStoreName, 2));
        made->SetFormula(&formula);
        made->SetLinkField(1);
        made->SetViewCaption(L"E-mails", 0);
        made->SetColumnNames(L"Value\tPage", 0);
        store = made.get();
        ASSERT_TRUE(theZelkManager.Register(made));
        core->AddResultsContainer(store);
        // The reset runs on a thread of its own and is joined before going on. The Pump after it
        // lets the main loop process whatever that call queued.
        std::thread engine([this] { core->ResetResultViews(); });
        engine.join();
        runner.Pump();
        // Each menu shown becomes one entry in shown, and each page opened is recorded and
        // reported as opened.
        commands().SetMenuShower([this](wxMenu& menu) { shown.push_back(Labels(menu)); });
        SetWebPageOpener([this](const std::wstring& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override
    {
        // The opener set in SetUp captures this fixture, so it is cleared before the fixture goes
        // away.
        SetWebPageOpener({});
        core->ClearProject();
        runner.Pump();
        theZelkManager.Unregister(kStoreName);
        // Any question asked on closing is answered Yes, so the close is not held up by a dialog
        // before Run.
        runner.Dialogs().answer = wxID_YES;
        frame->Close();
        runner.Run();
    }

    ListCommands& commands() { return frame->ListViewCommands(); }
    CZelkQueueBase& queue() { return core->GetQueue(); }

    void Fill()
    {
        queue().ClearQueue();
        ids.clear();
        for (const ITEM& item : kItems) {
            auto job = std::make_unique<ZK_JOB>();
            job->url = item.url;
            // An item without a parent gets 0, otherwise the id of an earlier item. A parent's
            // index must therefore be smaller than its child's, or ids would not yet hold it.
            job->parent = item.parent < 0 ? 0 : ids[static_cast<std::size_t>(item.parent)];
            // An item in work is added straight with JS_IN_WORK and never marked, so it stays in
            // work.
            if (item.state == 'i') {
                job->stat = JS_IN_WORK;
                ids.push_back(queue().AddItem(job, JS_IN_WORK));
                continue;
            }
            const std::uint32_t id = queue().AddItem(job, JS_WAITING);
            ids.push_back(id);
            // 'w' maps to code 0 and stays waiting. 'p' is marked done in the download phase, and
            // each other letter is failed with its code.
            const HRESULT code = item.state == 't'   ? INET_E_CONNECTION_TIMEOUT
                                 : item.state == 'h' ? INET_E_RESOURCE_NOT_FOUND
                                 : item.state == 'n' ? INET_E_OBJECT_NOT_FOUND
                                 : item.state == 's' ? JOB_SKIPPED_THIS_SCAN
                                                     : 0;
            if (item.state == 'p')
                queue().MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
            else if (code != 0)
                queue().MarkItemFailed(id, code);
        }
        // Refreshes the queue view's counts after all the changes.
        Show(queue(), 0);
    }

    // Reads each item back by id as one letter. An item no longer in the queue reads '-', and an
    // unrecognised failure code reads '?'.
    std::string States()
    {
        std::string states;
        for (const std::uint32_t id : ids) {
            std::unique_ptr<ZK_JOB> job;
            if (!queue().GetItemCopy(id, job)) {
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
                states += job->err == INET_E_CONNECTION_TIMEOUT   ? 't'
                          : job->err == INET_E_RESOURCE_NOT_FOUND ? 'h'
                          : job->err == INET_E_OBJECT_NOT_FOUND   ? 'n'
                          : job->err == JOB_SKIPPED_THIS_SCAN     ? 's'
                                                                  : '?';
            }
        }
        return states;
    }

    // The view of source made active, its counts brought up to date.
    CResultView& Show(CZelkVirtualLV& source, int view)
    {
        // The view must already exist. ApplyUpdates brings its rows in line with the source before
        // the list is made active.
        CResultFrame* shown = frame->ResultViews().FindFrame(&source, view);
        shown->ApplyUpdates();
        CResultView& list = shown->View();
        frame->ResultViews().SetActiveListView(&list, list.Object(), list.IsClosable());
        return list;
    }

    void Select(CResultView& list, const std::vector<int>& rows)
    {
        // Row -1 clears the selection on every row first, so only the given rows end up selected.
        list.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (const int row : rows)
            list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // As a menu or the ribbon sends it.
    void Choose(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        // ProcessWindowEvent runs the frame's handlers before returning, so the effect can be
        // checked on the next line.
        frame->ProcessWindowEvent(command);
    }

    static std::vector<std::wstring> Labels(wxMenu& menu)
    {
        std::vector<std::wstring> labels;
        for (wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->IsSeparator() ? L"-" : item->GetItemLabelText().ToStdWstring());
        return labels;
    }

    // A result on the page of queue item `item`.
    void AddResult(const std::wstring& value, int item)
    {
        // The second field is left empty. The id ties the result to that queue item's page, which
        // the document, domain and folder commands go by.
        store->AddResult({value, L""}, ids[static_cast<std::size_t>(item)], nullptr, L"");
    }

    std::wstring StoreRows()
    {
        std::wstring rows;
        // Field 0 of each row followed by a space, which gives strings such as "a b ".
        for (int row = 0; row < store->GetRowCount(); ++row)
            rows += store->GetRow(row)->fields.at(0) + L" ";
        return rows;
    }

    AppRunner runner;
    CZELK3_Window* frame = nullptr;
    CZelkMainCore* core = nullptr;
    CZelkSimpleFormula formula{L"ListTest.Formula"};
    CZelkResultsBase* store = nullptr; // the registry's
    std::vector<std::uint32_t> ids;
    std::vector<std::vector<std::wstring>> shown;
    std::vector<std::wstring> opened;
};

} // namespace

TEST_F(ListCommandsTest, QueueCommandsActOnTheSelectionItsDomainFolderAndErrorGroups)
{
    const struct
    {
        const char* name;
        // In the all-items view row n is item n, as the expected strings bear out.
        std::vector<int> rows; // selected in the all-items view
        int command;
        // Expected letters after the command, in kItems order, where '-' marks an item removed.
        const char* states;
    } cases[] = {
        {"all from domain: not the item in work", {1}, ID_DELETE_DOMAIN, "---ppiwwwhtns"},
        {"rescan the time-outs only", {}, ID_RESCAN_TIMEOUT, "pwwppiwwwhwns"},
        {"delete host not found, both codes", {}, ID_DELETE_HOST_NOT_FOUND, "pwtppiwww-t-s"},
        // The folder of ".../x/y.html?q=1" is ".../x/": its waiting links,
        // whatever their case, but not "/xy.html".
        {"skip a subfolder", {4}, ID_SKIP_SUBFOLDER, "pwtppissw" "htns"},
        {"skip the children of two pages", {0, 4}, ID_SKIP_CHILDREN, "pstppissw" "htns"},
        {"delete the selection", {1, 2}, ID_DELETE_SELECTED, "p--ppiwwwhtns"},
        {"the ribbon's Delete", {1, 5}, ID_DELETE, "p-tppiwwwhtns"},
        {"rescan the selection", {2, 9}, ID_RESCAN_SELECTED, "pwwppiwwwwtns"},
        {"the ribbon's Skip", {1}, ID_SKIP, "pstppiwwwhtns"},
        {"delete the bad links of a domain", {10}, ID_DELETE_BAD_DOMAIN, "pwtppiwww----"},
        {"rescan all bad links", {}, ID_RESCAN_BAD_ALL, "pwwppiwwwwwww"},
        {"a domain command without a selection", {}, ID_DELETE_DOMAIN, kStates},
        {"a selection command without a selection", {}, ID_DELETE, kStates},
    };
    // Each case refills from scratch and first checks the starting states, so no case's changes
    // carry into the next. For example, skipping the children of rows 0 and 4 turns only their
    // waiting children 1, 6 and 7 into 's'. The time-out 2 and item 5 in work keep their state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill();
        ASSERT_EQ(States(), kStates);
        CResultView& list = Show(queue(), 0);
        Select(list, c.rows);
        Choose(c.command);
        EXPECT_EQ(States(), c.states);
    }
}

TEST_F(ListCommandsTest, ResultCommandsRemoveBySelectionSourcePageDomainAndFolder)
{
    const struct
    {
        const char* name;
        int command;
        // Field 0 of each row left, in order.
        const wchar_t* rows; // left in the store
    } cases[] = {
        {"selected", ID_DELETE_RESULTS_SELECTED, L"a b d e f "},
        {"source document", ID_DELETE_RESULTS_DOCUMENT, L"a b e f "},
        {"source domain", ID_DELETE_RESULTS_DOMAIN, L"a b "},
        {"the ribbon's domain variant", ID_DELETE_DOMAIN, L"a b "},
        {"source folder", ID_DELETE_RESULTS_SUBFOLDER, L"a b f "},
        {"the ribbon's Delete", ID_DELETE, L"a b d e f "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill();
        store->RemoveAll();
        AddResult(L"a", 0);
        AddResult(L"b", 1);
        AddResult(L"c", 4); // http://127.0.0.3/x/y.html
        AddResult(L"d", 4);
        AddResult(L"e", 6); // http://127.0.0.3/X/z.html
        AddResult(L"f", 8); // http://127.0.0.3/xy.html
        CResultView& list = Show(*store, 0);
        // Row 2 is c, on item 4's page. For example, the folder command removes c, d and e, whose
        // pages lie in that folder whatever its case. It keeps f, whose page sits at the host's
        // top level.
        Select(list, {2});
        Choose(c.command);
        EXPECT_EQ(StoreRows(), c.rows);
    }
}

TEST_F(ListCommandsTest, SelectionEnablesTheCommandsOfOneRowOrOfSome)
{
    Fill();
    AddResult(L"a", 0);
    AddResult(L"b", 3);
    const struct
    {
        bool results;
        int selected;
        std::vector<int> enabled;
        std::vector<int> disabled;
    } cases[] = {
        {false, 0, {ID_DELETE_BAD_ALL, ID_RESCAN_TIMEOUT},
         {ID_OPEN_LINK, ID_DELETE_SELECTED, ID_SKIP_DOMAIN, ID_DELETE, ID_RESCAN, ID_SKIP}},
        {false, 1, {ID_OPEN_LINK, ID_DELETE_DOMAIN, ID_SKIP_SELECTED, ID_SKIP_CHILDREN, ID_DELETE,
                    ID_SKIP, ID_RESCAN, ID_OPEN_LINK_OWN_BROWSER, ID_REPORT_OTHER,
                    ID_ADD_TO_BLACKLIST, ID_SET_ANTI_FLOOD_LIMIT},
         {}},
        {false, 2, {ID_DELETE_SELECTED, ID_RESCAN_SELECTED, ID_SKIP_CHILDREN, ID_DELETE},
         {ID_OPEN_LINK, ID_DELETE_DOMAIN, ID_RESCAN_BAD_SUBFOLDER, ID_SKIP_SUBFOLDER}},
        {true, 1, {ID_OPEN_SOURCE_LINK, ID_DELETE_RESULTS_DOCUMENT, ID_DELETE_DOMAIN,
                   ID_RESCAN_SOURCE_DOCUMENT, ID_DELETE, ID_RESCAN},
         {ID_RESCAN_DOMAIN, ID_SKIP_SUBFOLDER, ID_SKIP}},
        {true, 2, {ID_DELETE_RESULTS_SELECTED, ID_RESCAN_SOURCE_DOCUMENT, ID_DELETE},
         {ID_OPEN_SOURCE_LINK, ID_DELETE_RESULTS_DOMAIN, ID_SKIP}},
    };
    // Selects no row, the first, or the first two, in the queue view or the store view.
    // RefreshStates updates the command table from the new selection before it is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.results ? "results " : "queue ") << c.selected);
        CResultView& list = c.results ? Show(*store, 0) : Show(queue(), 0);
        Select(list, c.selected == 0 ? std::vector<int>{} : c.selected == 1 ? std::vector<int>{0}
                                                                            : std::vector<int>{0, 1});
        commands().RefreshStates();
        for (const int id : c.enabled)
            EXPECT_TRUE(frame->Commands().IsEnabled(id)) << id;
        for (const int id : c.disabled)
            EXPECT_FALSE(frame->Commands().IsEnabled(id)) << id;
    }
}

TEST_F(ListCommandsTest, MenusAndDropDownsFollowTheActiveList)
{
    Fill();
    CResultView& links = Show(queue(), 0);
    Select(links, {1});
    // The menu is built for the queue list and recorded through the menu shower set in SetUp, not
    // displayed.
    frame->ResultViews().ShowListContextMenu(&links, links.Object());
    ASSERT_EQ(shown.size(), 1u);
    // Twelve entries, separators included, since Labels counts them too.
    EXPECT_EQ(shown[0].size(), 12u);
    EXPECT_EQ(shown[0][0], L"Open link in default browser");
    EXPECT_EQ(shown[0][3], L"Rescan...");
    EXPECT_EQ(links.GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED)
        << "the menu leaves the selection as it was";

    // A null dropdown reads as a single "none". This keeps it distinct from an empty menu, which
    // the store's Rescan gives.
    const auto dropdown = [this](int id) {
        std::unique_ptr<wxMenu> menu(commands().BuildDropdown(id));
        return menu ? Labels(*menu) : std::vector<std::wstring>{L"none"};
    };
    EXPECT_EQ(dropdown(ID_SKIP),
              (std::vector<std::wstring>{L"Selected links", L"-", L"All from domain",
                                         L"All from subfolder",
                                         L"All child documents linked to selected"}));
    EXPECT_EQ(dropdown(ID_DELETE).front(), L"Selected links");
    EXPECT_EQ(dropdown(ID_RESCAN).size(), 9u);

    Show(*store, 0);
    EXPECT_EQ(dropdown(ID_DELETE),
              (std::vector<std::wstring>{L"Selected", L"-", L"All results from source domain",
                                         L"All results from source path (subfolder)",
                                         L"All results from source document"}));
    EXPECT_TRUE(dropdown(ID_RESCAN).empty());
    EXPECT_EQ(dropdown(ID_SKIP), std::vector<std::wstring>{L"none"});

    // With no active list, Delete has no dropdown at all.
    frame->ResultViews().ForgetActiveList();
    EXPECT_EQ(dropdown(ID_DELETE), std::vector<std::wstring>{L"none"});
}

TEST_F(ListCommandsTest, OpenAndReportTakeTheSelectedLinks)
{
    Fill();
    CResultView& list = Show(queue(), 0);
    Select(list, {3, 4, 6});
    Choose(ID_OPEN_LINK);
    EXPECT_EQ(opened, std::vector<std::wstring>{L"http://127.0.0.3/"}) << "the first one only";

    // Run fills the transient settings with the selected links joined by CRLF in row order. The
    // error description is left empty for ID_REPORT_OTHER.
    commands().Run(ID_REPORT_OTHER);
    EXPECT_EQ(theTransientSettings.GetString(L"AffectedLinks"),
              L"http://127.0.0.3/\r\nhttp://127.0.0.3/x/y.html?q=1\r\nhttp://127.0.0.3/X/z.html");
    EXPECT_EQ(theTransientSettings.GetString(L"ErrorDescription"), L"");
    // The report opened a tab of its own: back to the list.
    Show(queue(), 0);
    commands().Run(ID_REPORT_LINKS_NOT_EXTRACTED);
    EXPECT_EQ(theTransientSettings.GetString(L"ErrorDescription"),
              L"document contains links, but those links does not extracted on scan process");

    // A double click opens its row's link; a local file never opens.
    opened.clear();
    Select(list, {0});
    frame->ResultViews().OnListDoubleClick(&list, list.Object());
    EXPECT_EQ(opened, std::vector<std::wstring>{L"http://127.0.0.2/"});
    opened.clear();
    // This local item becomes the last row, at the index equal to kItems' size, and is selected
    // below.
    auto local = std::make_unique<ZK_JOB>();
    local->url = L"file:///etc/passwd";
    queue().AddItem(local, JS_WAITING);
    Show(queue(), 0);
    Select(list, {static_cast<int>(std::size(kItems))});
    Choose(ID_OPEN_LINK);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ListCommandsTest, CommandsOnAClosedViewDoNothing)
{
    Fill();
    // Opens view 2 of the queue beside view 0, so the closing below takes away only that one
    // frame.
    CResultFrame* bad = frame->ResultViews().ShowQueueView(queue(), 2);
    ASSERT_NE(bad, nullptr);
    CResultView& list = Show(queue(), 2);
    Select(list, {0, 1});
    // The user closes the tab; a command that was on its way arrives after.
    wxCommandEvent close(wxEVT_MENU, ID_CLOSE_RESULT_TAB);
    // The close goes straight to that frame's handler, and the Pump lets it finish, so the frame
    // is gone before the commands arrive.
    bad->GetEventHandler()->ProcessEvent(close);
    runner.Pump();
    ASSERT_EQ(frame->ResultViews().FindFrame(&queue(), 2), nullptr);
    for (const int id : {ID_DELETE, ID_DELETE_DOMAIN, ID_SKIP_CHILDREN, ID_OPEN_LINK})
        Choose(id);
    EXPECT_EQ(States(), kStates);
    EXPECT_TRUE(opened.empty());
}
