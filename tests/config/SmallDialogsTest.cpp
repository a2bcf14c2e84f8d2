#include "app/ProgramKey.h"
#include "config/CAboutDlg.h"
#include "config/CAddLinkToQueue.h"
#include "config/CDlgBoostStat.h"
#include "config/CInputDialog.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

using SmallDialogs = PageRig;

TEST_F(SmallDialogs, AboutShowsMajorMinorAndBuild)
{
    EXPECT_EQ(CAboutDlg::VersionText(), L"3.1 build 7234");
}

// The prompt shows the caller's text and hands back what the user typed.
TEST_F(SmallDialogs, InputBoxCarriesItsText)
{
    CInputBox box(frame, "Name");
    box.m_text = L"before";
    box.TransferDataToWindow();
    auto* edit = dynamic_cast<wxTextCtrl*>(box.FindWindow(1442));
    EXPECT_EQ(edit->GetValue(), "before");
    edit->ChangeValue(L"after \u00e9");
    box.TransferDataFromWindow();
    EXPECT_EQ(box.m_text, L"after \u00e9");
}

// An empty text and a link the queue does not take are refused with their
// messages; a new link joins the queue.
TEST_F(SmallDialogs, AddLinkRefusesWhatTheQueueCannotTake)
{
    CZelkQueueBase& queue = CZelkMainCore::GetInstance()->GetQueue();
    runner.Dialogs().answer = wxID_YES; // to the program's exit question
    CAddLinkToQueue dialog(frame);
    TakeMessages();
    const int before = queue.GetCount();
    const struct
    {
        const char* text;
        bool added;
        unsigned message;
    } cases[] = {{"   ", false, 558},
                 {"http://127.0.0.2/added.html", true, 0},
                 {"http://127.0.0.2/added.html", false, 557}};
    for (const auto& c : cases) {
        dialog.Combo()->SetValue(c.text);
        EXPECT_EQ(dialog.AddLink(), c.added) << c.text;
        const std::vector<std::wstring> shown = TakeMessages();
        if (c.message)
            EXPECT_EQ(shown, std::vector<std::wstring>{LoadStringText(c.message)}) << c.text;
        else
            EXPECT_TRUE(shown.empty()) << c.text;
    }
    EXPECT_EQ(queue.GetCount(), before + 1);
}

// The statistics window turns its sort on a second click of a column and
// comes back where it was left.
TEST_F(SmallDialogs, StatisticsSortAndKeepTheirPlace)
{
    {
        CDlgBoostStat dialog(frame);
        wxListEvent click(wxEVT_LIST_COL_CLICK, 1444);
        click.m_col = 2;
        dialog.FindWindow(1444)->ProcessWindowEvent(click);
        EXPECT_EQ(dialog.SortColumn(), 2);
        EXPECT_TRUE(dialog.SortAscending());
        dialog.FindWindow(1444)->ProcessWindowEvent(click);
        EXPECT_FALSE(dialog.SortAscending());
        dialog.SetSize(40, 50, 610, 330);
    }
    EXPECT_TRUE(ReadProfileString(L"BoostStat", L"WindowPlacement").has_value());
    CDlgBoostStat again(frame);
    EXPECT_EQ(again.GetSize(), wxSize(610, 330));
}
