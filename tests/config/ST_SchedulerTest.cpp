/*
 * Checks the scheduler page. CellsFromText turns a stored week of 168 letters into grid cells, and
 * TextFromCells writes them back. A text of the wrong length or in lower case falls back to a week
 * of U everywhere. The page test shows that the use-scheduler box is refused until a low speed
 * limit is stored.
 */
#include "config/ST_Scheduler.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/checkbox.h>

using SchedulerPage = PageRig;

TEST(SchedulerItems, LettersAndCells)
{
    // 168 = 7 × 24 letters, one per cell; an all-U week is what every rejected text saves as.
    const std::wstring unlimited(168, L'U');
    const struct
    {
        const char* name;
        std::wstring stored;
        int monday0, monday1, other;
        std::wstring saved;
    } cases[] = {
        {"empty", L"", 0, 0, 0, unlimited},
        {"167 letters", std::wstring(167, L'L'), 0, 0, 0, unlimited},
        {"169 letters", std::wstring(169, L'L'), 0, 0, 0, unlimited},
        {"lower case", std::wstring(168, L'l'), 0, 0, 0, unlimited},
        {"H, U, then Low", L"HU" + std::wstring(166, L'L'), 1, 0, 3,
         L"HU" + std::wstring(166, L'L')},
        {"middle with a stray letter", L"MX" + std::wstring(166, L'M'), 2, 0, 2,
         L"MU" + std::wstring(166, L'M')},
    };
    // Traced: in "H, U, then Low", H reads as 1, U as 0 and L as 3; in the stray case, X reads as
    // 0 and so writes back as U.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CWeekHours::Cells cells = ST_Scheduler::CellsFromText(c.stored);
        EXPECT_EQ(cells[0], c.monday0);
        EXPECT_EQ(cells[1], c.monday1);
        EXPECT_EQ(cells[167], c.other);
        EXPECT_EQ(ST_Scheduler::TextFromCells(cells), c.saved);
    }
}

TEST_F(SchedulerPage, TheSchedulerNeedsASpeedLimitAndADisabledGridKeepsItsWeek)
{
    const std::wstring week = L"HU" + std::wstring(166, L'L');
    store.SetString(L"SchedulerItems", week);
    auto* page = Build(new ST_Scheduler());
    // The box starts unticked, yet the grid already holds the stored week: the leading H gives
    // cell (0,0) the value 1.
    EXPECT_FALSE(page->Grid()->IsGridEnabled());
    EXPECT_EQ(page->Grid()->GetCell(0, 0), 1);

    Click(ST_Scheduler::kUseScheduler);
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(447)});
    EXPECT_FALSE(Get<wxCheckBox>(ST_Scheduler::kUseScheduler)->GetValue());
    EXPECT_FALSE(page->Grid()->IsGridEnabled());

    store.SetNumber(L"LowLimit", 24); // as the network page saves it in the same sheet
    Click(ST_Scheduler::kUseScheduler);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(page->Grid()->IsGridEnabled());
    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_TRUE(store.GetBool(L"UseScheduler"));

    // Unticking only disables the grid; leaving the page stores false, but the week text is kept
    // as it was.
    Click(ST_Scheduler::kUseScheduler, false);
    EXPECT_FALSE(page->Grid()->IsGridEnabled());
    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_FALSE(store.GetBool(L"UseScheduler"));
    EXPECT_EQ(store.GetString(L"SchedulerItems"), week);
}
