/*
 * Tests the CWeekHours schedule grid and the WeekHoursGeometry that maps a point to a region, row
 * and column. The fixture builds a grid of 7 day rows by 24 hour columns with a first item and
 * three valued items, each with a button, then sends it mouse events and button clicks. A
 * selection is made by dragging over day names, hour headers or cells, or by clicking the corner.
 * Pressing a value's button paints the selection with that value and ends it.
 */
#include "config/CWeekHours.h"

#include "config/CButtonEx.h"
#include "tests/config/PageRig.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace {

// Values given to the High and Low items; Middle gets 2, and Plus(0) is expected to reach the
// first item.
constexpr int kHigh = 1;
constexpr int kLow = 3;

// The grid as the scheduler page sets it up, in a frame of its own.
class WeekHoursTest : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        grid = new CWeekHours(frame);
        grid->SetFirstItem(0xFFFFFF, L"Unlimited");
        grid->AddItem(L"High", 0x00CC66, kHigh);
        grid->AddItem(L"Middle", 0x33FFFF, 2);
        grid->AddItem(L"Low", 0x0099FF, kLow);
        grid->SetColumnLayout(18, 18);
        grid->SetRowLayout(40, 18);
        grid->SetLegendLayout(18, 4, 0);
        grid->SetSize(grid->GetBestSize());
        frame->SetClientSize(grid->GetBestSize());
        runner.Pump();
    }

    // Sets the left-button state by hand and sends the event straight to the grid's handler, so no
    // real pointer is needed.
    void Mouse(wxEventType type, wxPoint p, bool down)
    {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.m_leftDown = down;
        event.SetEventObject(grid);
        event.SetId(grid->GetId());
        grid->GetEventHandler()->ProcessEvent(event);
    }
    // The grid sees a drag as three events: press, one motion to the end point, release.
    void Drag(wxPoint from, wxPoint to)
    {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, to, true);
        Mouse(wxEVT_LEFT_UP, to, false);
    }
    // A click is a drag that never moves.
    void Click(wxPoint p) { Drag(p, p); }
    // Presses the button of each item whose value matches, through its handler as a real click
    // would.
    void Plus(int value)
    {
        for (const SCHD_ITEM& item : grid->Items()) {
            if (item.value != value)
                continue;
            wxCommandEvent event(wxEVT_BUTTON, item.button->GetId());
            event.SetEventObject(item.button);
            item.button->GetEventHandler()->ProcessEvent(event);
        }
    }
    int CountOf(int value) const
    {
        int count = 0;
        for (const int cell : grid->GetCells())
            count += cell == value;
        return count;
    }
    wxPoint DayName(int row) const
    {
        // Aims at the centre of the day's name rectangle so no edge rule decides the region.
        const wxRect r = grid->Geometry().DayName(row);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    CWeekHours* grid = nullptr;
};

} // namespace

TEST(WeekHoursGeometry, PointsFallIntoTheirRegionsAndCells)
{
    // With left 40, top 18 and 18-pixel rows and columns, the header row runs from y 18 to 36.
    // Cells run from x 40 to 472 and y 36 to 162, so (57,53) is still cell 0,0 while (59,55) is
    // cell 1,1. x 472 is hour 23 and y 162 is Sunday, while x 473 or y 163 is outside.
    const WeekHoursGeometry g{18, 18, 40, 18}; // W, T, L, H
    struct Case
    {
        wxPoint p;
        int region, row, column;
    };
    const Case cases[] = {
        {{10, 5}, WeekHoursGeometry::kCorner, -1, -1},
        {{40, 36}, WeekHoursGeometry::kDayNames, -1, -1}, // the shared edge goes to the names
        {{5, 37}, WeekHoursGeometry::kDayNames, 0, -1},
        {{5, 162}, WeekHoursGeometry::kDayNames, 6, -1}, // bottom edge: Sunday
        {{41, 20}, WeekHoursGeometry::kHourHeaders, -1, 0},
        {{472, 20}, WeekHoursGeometry::kHourHeaders, -1, 23}, // right edge: hour 23
        {{41, 37}, WeekHoursGeometry::kCells, 0, 0},
        {{57, 53}, WeekHoursGeometry::kCells, 0, 0},
        {{59, 55}, WeekHoursGeometry::kCells, 1, 1},
        {{472, 162}, WeekHoursGeometry::kCells, 6, 23},
        {{473, 100}, WeekHoursGeometry::kOutside, -1, -1},
        {{100, 163}, WeekHoursGeometry::kOutside, -1, -1},
        {{100, 10}, WeekHoursGeometry::kOutside, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(g.RegionAt(c.p), c.region);
        if (c.row >= 0) {
            EXPECT_EQ(g.RowAt(c.p.y), c.row);
        }
        if (c.column >= 0) {
            EXPECT_EQ(g.ColumnAt(c.p.x), c.column);
        }
    }
}

TEST_F(WeekHoursTest, DraggingOverDayNamesPaintsWholeDaysOnce)
{
    // Rows 1 to 3 are expected to give 3 days by 24 hours, 72 cells.
    Drag(DayName(1), DayName(3)); // Tuesday to Thursday
    ASSERT_TRUE(grid->GetSelection());
    EXPECT_EQ(*grid->GetSelection(), (CWeekHours::Selection{1, 3, 0, 23}));
    Plus(kLow);
    EXPECT_EQ(CountOf(kLow), 72);
    for (int hour = 0; hour < 24; ++hour) {
        EXPECT_EQ(grid->GetCell(0, hour), 0);
        EXPECT_EQ(grid->GetCell(2, hour), kLow);
        EXPECT_EQ(grid->GetCell(4, hour), 0);
    }
    // The press ended the selection: a second press changes nothing.
    EXPECT_FALSE(grid->GetSelection());
    Plus(kHigh);
    EXPECT_EQ(CountOf(kHigh), 0);
    EXPECT_EQ(CountOf(kLow), 72);
}

TEST_F(WeekHoursTest, ClicksPickOneCellAnHourColumnOrTheWholeWeek)
{
    const WeekHoursGeometry g = grid->Geometry();
    // A single cell, row 2 at hour 5.
    Click(g.CellCentre(2, 5));
    Plus(kHigh);
    EXPECT_EQ(CountOf(kHigh), 1);
    EXPECT_EQ(grid->GetCell(2, 5), kHigh);

    const wxRect hour = g.HourHeader(7);
    // Two pixels inside the hour-7 header picks that hour on all 7 days, hence 7 cells.
    Click({hour.x + 2, hour.y + 2});
    Plus(kLow);
    EXPECT_EQ(CountOf(kLow), 7);
    EXPECT_EQ(grid->GetCell(6, 7), kLow);

    // A rectangle of cells dragged from its lower right corner.
    Drag(g.CellCentre(4, 10), g.CellCentre(3, 8));
    // The selection is stored smallest first whichever way the drag went.
    EXPECT_EQ(*grid->GetSelection(), (CWeekHours::Selection{3, 4, 8, 10}));

    // A click in the corner selects the whole week.
    Click({2, 2}); // the corner
    EXPECT_EQ(*grid->GetSelection(), (CWeekHours::Selection{0, 6, 0, 23}));
    // Value 0 paints every cell, so the count equals the grid's cell count.
    Plus(0);
    EXPECT_EQ(CountOf(0), CWeekHours::kCellCount);

    // A press outside every region ends the selection.
    Click(g.CellCentre(1, 1));
    // A point 200 pixels below a cell, at the grid's right edge, lies outside every region.
    Click({grid->GetSize().x - 1, g.CellCentre(1, 1).y + 200});
    EXPECT_FALSE(grid->GetSelection());
}

TEST_F(WeekHoursTest, ADisabledGridIgnoresTheMouseButKeepsItsCells)
{
    CWeekHours::Cells cells{};
    cells[5] = kLow;
    grid->SetCells(cells);
    // Disabling the grid also disables every item's button.
    grid->SetEnabled(false);
    for (const SCHD_ITEM& item : grid->Items())
        EXPECT_FALSE(item.button->IsEnabled());
    Drag(DayName(0), DayName(6));
    EXPECT_FALSE(grid->GetSelection());
    // The drag must not take the mouse capture while the grid is disabled.
    EXPECT_FALSE(grid->HasCapture());
    EXPECT_EQ(grid->GetCells(), cells);

    grid->SetEnabled(true);
    for (const SCHD_ITEM& item : grid->Items())
        EXPECT_TRUE(item.button->IsEnabled());
    // Once enabled, even a drag that starts and ends on Monday's name makes a selection.
    Drag(DayName(0), DayName(0));
    EXPECT_TRUE(grid->GetSelection());
}

TEST_F(WeekHoursTest, BestSizeHoldsTheGridAndTheLegendAndButtonsStayInside)
{
    const wxSize best = grid->GetBestSize();
    const WeekHoursGeometry g = grid->Geometry();
    // The best size must exceed the header row plus seven day rows, since the legend buttons sit
    // below them.
    EXPECT_GT(best.x, g.left + 24 * g.cellWidth);
    EXPECT_GT(best.y, g.top + 8 * g.cellHeight);
    for (const SCHD_ITEM& item : grid->Items()) {
        const wxRect button = item.button->GetRect();
        EXPECT_GT(button.y, g.top + 8 * g.cellHeight);
        EXPECT_LE(button.GetBottom(), best.y);
        EXPECT_LE(button.GetRight(), best.x);
    }
    // A narrow grid wraps its legend onto more rows: the last button moves
    // down and the best height grows.
    grid->SetColumnLayout(6, 18);
    const wxRect first = grid->Items().front().button->GetRect();
    const wxRect last = grid->Items().back().button->GetRect();
    EXPECT_GT(last.y, first.y);
    EXPECT_GT(grid->GetBestSize().y, best.y);
    // A size event does not change the size the layout asked for.
    grid->SetSize(grid->GetBestSize());
    EXPECT_EQ(grid->GetSize(), grid->GetBestSize());
}
