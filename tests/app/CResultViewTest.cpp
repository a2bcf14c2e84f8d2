// The views through a whole run: a project assembled from a settings file
// crawls a loopback site through the real download slots, and the queue's
// view and the e-mail addresses' view fill as the engine works, their
// captions following on the windows' own timers.
#include "app/views/CResultView.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/views/CResultFrame.h"
#include "app/views/ResultWindows.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/QueueCellText.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkResultsBase.h"
#include "tests/app/AppRunner.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OpenTestProject.h"
#include "tests/support/RecordingParser.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <set>
#include <vector>

namespace {

using Rows = std::set<std::vector<std::wstring>>;

// The texts of the chosen columns of every row the view shows.
Rows ViewRows(CResultView& view, std::initializer_list<int> columns)
{
    Rows rows;
    for (long row = 0; row < view.GetItemCount(); ++row) {
        std::vector<std::wstring> texts;
        for (const int column : columns)
            texts.push_back(view.GetItemText(row, column).ToStdWstring());
        rows.insert(texts);
    }
    return rows;
}

int RowImage(CResultView& view, long row)
{
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    return view.GetItem(item) ? item.GetImage() : -2;
}

long RowOf(CResultView& view, const std::wstring& url)
{
    for (long row = 0; row < view.GetItemCount(); ++row) {
        if (view.GetItemText(row, 0) == url)
            return row;
    }
    return -1;
}

class Site
{
public:
    Site()
    {
        for (const char* page : {"index.html", "contact.html", "team.html"})
            m_server.SetPage(std::string("/") + page,
                             ToUtf8(ReadFixture(std::string("views/") + page)));
        m_server.SetReply("/staff.html", HttpReply{403, {}, "Forbidden"});
    }

    std::wstring Url(const std::string& path) const { return FromUtf8(m_server.Url(path)); }
    // The project's settings file, naming this site.
    std::wstring ProjectSettings() const
    {
        std::wstring text = ReadFixture("views/project.xml");
        const std::wstring mark = L"{{SITE}}";
        for (std::size_t at; (at = text.find(mark)) != std::wstring::npos;)
            text.replace(at, mark.size(), FromUtf8(m_server.Origin()));
        return text;
    }

private:
    LoopbackServer m_server{"127.0.0.2"};
};

} // namespace

TEST(CResultView, ARunFillsTheQueueAndResultViewsAndTheirCaptionsFollow)
{
    Site site; // outlives the program's downloads
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    CZelkQueueBase& queue = core.GetQueue();

    // As opening the project file does.
    const std::wstring file = runner.Home().Path(L"project.xml");
    ASSERT_TRUE(WriteFileAtomically(file, ToUtf8(site.ProjectSettings())));
    ASSERT_TRUE(OpenTestProject(file));
    ASSERT_EQ(core.GetResultsList().size(), 1u);
    CZelkResultsBase& emails = *core.GetResultsList().front();
    core.ResetResultViews();
    runner.Pump();

    wxAuiNotebook& tabs = *frame.Tabs();
    ResultWindows& windows = frame.ResultViews();
    CResultFrame* emailWindow = windows.FindFrame(&emails, 0);
    CResultFrame* queueWindow = windows.FindFrame(&queue, 0);
    ASSERT_TRUE(emailWindow && queueWindow);
    ASSERT_EQ(tabs.GetPageCount(), 3u);
    EXPECT_EQ(tabs.GetPage(1), emailWindow);
    EXPECT_EQ(tabs.GetPage(2), queueWindow) << "the queue's tab opens last";
    EXPECT_EQ(queueWindow->Title(), L"Processed : 0 of 1");
    EXPECT_EQ(emailWindow->Title(), L"(0) E-mail addresses");
    CResultView& emailView = emailWindow->View();
    ASSERT_EQ(emailView.GetColumnCount(), 2);
    // The scheme gives the columns 55 and 45 per cent of the list's width.
    const int width = emailView.GetClientSize().GetWidth();
    EXPECT_GT(width, 100);
    EXPECT_NEAR(emailView.GetColumnWidth(0), width * 55 / 100, 1);

    wxCommandEvent run(wxEVT_MENU, ID_RUN);
    frame.ProcessWindowEvent(run);
    ASSERT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_RUNNING);
    ASSERT_TRUE(runner.PumpUntil(
        [] { return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED; },
        std::chrono::seconds(60)));
    // The windows' timers bring the last counts.
    ASSERT_TRUE(runner.PumpUntil([&] {
        return queueWindow->Title() == L"Processed : 4 of 4" &&
               emailWindow->Title() == L"(4) E-mail addresses";
    })) << queueWindow->Title() << " / " << emailWindow->Title();

    const std::wstring index = site.Url("/index.html"), contact = site.Url("/contact.html"),
                       team = site.Url("/team.html"), staff = site.Url("/staff.html");
    // "sales@" stands on the index and the contact page alike: the page parsed
    // first is credited, and the contact page may be parsed before the index
    // page's own e-mail step has run.
    Rows emailRows = ViewRows(emailView, {0, 1});
    const std::vector<std::wstring> salesOnContact{L"sales@acme-example.com", contact};
    if (emailRows.erase(salesOnContact) == 1)
        emailRows.insert({L"sales@acme-example.com", index});
    EXPECT_EQ(emailRows, (Rows{{L"info@acme-example.com", index},
                               {L"sales@acme-example.com", index},
                               {L"support@acme-example.com", contact},
                               {L"jane.doe@acme-example.com", team}}));
    CResultView& queueView = queueWindow->View();
    ASSERT_EQ(queueView.GetItemCount(), 4);
    EXPECT_EQ(ViewRows(queueView, {0}), (Rows{{index}, {contact}, {team}, {staff}}));
    EXPECT_EQ(queueView.GetItemText(RowOf(queueView, contact), 7), "OK");
    const long failed = RowOf(queueView, staff);
    EXPECT_EQ(RowImage(queueView, failed), kImageFailed);
    EXPECT_EQ(queueView.GetItemTextColour(failed), wxColour(255, 0, 0));
    EXPECT_EQ(RowImage(queueView, RowOf(queueView, index)), kImageDone);
    EXPECT_EQ(queueView.GetItemTextColour(RowOf(queueView, index)), wxColour(0, 0, 0));

    // The monitor panel's "Bad links:" view of the same queue.
    CResultFrame* bad = windows.ShowQueueView(queue, 2);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->Title(), L"[Queue] Failed : 1");
    EXPECT_EQ(ViewRows(bad->View(), {0}), (Rows{{staff}}));

    runner.Dialogs().answer = wxID_YES; // leave the unsaved results
    frame.Close();
    EXPECT_EQ(runner.Run(), 0);
}
