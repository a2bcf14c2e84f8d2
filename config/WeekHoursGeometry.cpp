/*
 * Maps a client point to a grid region, and an x or y to a column or row, from the four stored
 * measures.
 */
#include "config/WeekHoursGeometry.h"

#include <algorithm>

namespace {

// Inside a rectangle given by its edges, both far edges included.
bool Within(wxPoint p, int x0, int y0, int x1, int y1)
{
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

} // namespace

WeekHoursGeometry::Region WeekHoursGeometry::RegionAt(wxPoint p) const
{
    // With the defaults, bottom = 20 + 8 * 20 = 180 and right = 85 + 24 * 20 = 565.
    const int bottom = top + (kDays + 1) * cellHeight;
    const int right = left + kHours * cellWidth;
    // Rectangles share edges, so test order decides: a point at x <= L on y = T + H is a day name,
    // not the corner.
    if (Within(p, 0, top + cellHeight, left, bottom))
        return kDayNames;
    if (Within(p, left, top, right, top + cellHeight))
        return kHourHeaders;
    if (Within(p, 0, 0, left, top + cellHeight))
        return kCorner;
    if (Within(p, left, top + cellHeight, right, bottom))
        return kCells;
    return kOutside;
}

int WeekHoursGeometry::RowAt(int y) const
{
    // With the defaults, y = 75 gives (75 - 40) / 20 = 1, and the bottom edge y = 180 gives 7,
    // clamped to 6.
    return std::clamp((y - cellHeight - top) / cellHeight, 0, kDays - 1);
}

int WeekHoursGeometry::ColumnAt(int x) const
{
    return std::clamp((x - left) / cellWidth, 0, kHours - 1);
}
