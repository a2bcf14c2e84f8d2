#pragma once
// Where the parts of the week-hours grid lie: the corner, the day names
// down the left, the hour headers along the top and the 7 x 24 cells, in
// client pixels from four measures (cell width W, top space T, day-name
// column width L, row height H). Plain arithmetic, no window.
#include <wx/gdicmn.h>

struct WeekHoursGeometry
{
    static constexpr int kDays = 7;
    static constexpr int kHours = 24;

    // Regions of a point, in the order they are tested.
    enum Region
    {
        kOutside = -1,
        kCorner = 0,
        kDayNames = 1,
        kHourHeaders = 2,
        kCells = 3
    };

    int cellWidth = 20;  // W
    int top = 20;        // T: space above the hour headers
    int left = 85;       // L: the day-name column
    int cellHeight = 20; // H: also the hour-header row

    wxRect Corner() const { return {0, 0, left, top + cellHeight}; }
    wxRect CornerBox() const { return {0, top, left, cellHeight}; }
    wxRect DayName(int row) const { return {0, top + (row + 1) * cellHeight, left, cellHeight}; }
    wxRect HourHeader(int column) const
    {
        return {left + column * cellWidth, top, cellWidth, cellHeight};
    }
    wxRect CellsArea() const
    {
        return {left, top + cellHeight, kHours * cellWidth, kDays * cellHeight};
    }
    // The cell's outline, its grid lines included.
    wxRect Cell(int row, int column) const
    {
        return {left + column * cellWidth, top + (row + 1) * cellHeight, cellWidth, cellHeight};
    }
    // The inside of a cell, left and top grid lines excluded.
    wxRect CellFill(int row, int column) const
    {
        return {left + column * cellWidth + 1, top + (row + 1) * cellHeight + 1, cellWidth - 1,
                cellHeight - 1};
    }
    wxPoint CellCentre(int row, int column) const
    {
        const wxRect cell = Cell(row, column);
        return {cell.x + cell.width / 2, cell.y + cell.height / 2};
    }

    // The region of a point (edges of the right and bottom sides included).
    Region RegionAt(wxPoint p) const;
    // The row and column under a point, clamped into the grid: the right and
    // bottom edges belong to the last column and row.
    int RowAt(int y) const;
    int ColumnAt(int x) const;
};
