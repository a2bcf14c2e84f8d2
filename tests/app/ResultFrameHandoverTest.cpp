#include "app/views/ResultFrameHandover.h"

#include <gtest/gtest.h>

#include <vector>

// Caption and count are states that stay; redraw requests are used up by the
// tick that takes them, and the rows asked for between two ticks span one range.
TEST(ResultFrameHandover, RedrawRequestsAddUpUntilTaken)
{
    struct Range
    {
        int first, last;
    };
    const struct
    {
        std::vector<Range> asked;
        int first, last;
    } cases[] = {
        {{}, -1, -1},
        {{{4, 4}}, 4, 4},
        {{{9, 2}}, 2, 9},
        {{{5, 7}, {1, 2}, {6, 12}}, 1, 12},
        {{{-3, 2}}, 0, 2},
        {{{-5, -1}}, -1, -1},
    };
    for (const auto& c : cases) {
        ResultFrameHandover handover;
        handover.SetCaption(L"(3) E-mails");
        handover.SetItemCount(3);
        for (const Range& range : c.asked)
            handover.RedrawRows(range.first, range.last);
        const auto taken = handover.Take();
        EXPECT_EQ(taken.firstRow, c.first);
        EXPECT_EQ(taken.lastRow, c.last);
        EXPECT_FALSE(taken.redrawAll);
        const auto again = handover.Take();
        EXPECT_EQ(again.firstRow, -1) << "used up";
        EXPECT_EQ(again.caption, L"(3) E-mails");
        EXPECT_EQ(again.itemCount, 3);
    }
    ResultFrameHandover handover;
    handover.RedrawAll();
    handover.SetItemCount(-4);
    const auto taken = handover.Take();
    EXPECT_TRUE(taken.redrawAll);
    EXPECT_EQ(taken.itemCount, 0);
    EXPECT_FALSE(handover.Take().redrawAll);
}
