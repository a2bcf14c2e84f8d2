/*
 * Draws an editable week grid of day rows and hour columns, where each cell holds an item value,
 * with a legend of coloured items below it. Each legend item has a CButtonEx that carries its
 * value. The user selects a block with the mouse, by dragging over cells or over the day-name or
 * hour headers, or by pressing the corner for the whole week. Pressing a legend button then makes
 * ApplyValue write that value into every selected cell that is not locked. Layout settings are
 * kept in DIP and turned into pixels by Geometry on each use. PlaceLegend computes the legend
 * positions that LayoutLegend, DoGetBestSize and PaintLegend all share.
 */
#include "config/CWeekHours.h"

#include "app/ColourFromColorRef.h"
#include "config/CButtonEx.h"

#include <wx/datetime.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

constexpr COLORREF kGridLineColour = 0xC0C0C0;
// ANDed with an item colour to darken disabled and selected cells. Each channel keeps only its top
// two bits, so 0xFFFFFF becomes 0xC0C0C0.
constexpr COLORREF kDarkenMask = 0xC0C0C0;
constexpr COLORREF kSelectedEmptyColour = 0xF2F2F2;
// Room for the "+" on a legend button, and the gap between legend entries.
constexpr int kButtonPadding = 16;
constexpr int kItemGap = 20;

// Draws a one-pixel bevel. Sunken puts the shadow colour on the top and left edges and the
// highlight on the bottom and right; raised swaps them.
void DrawEdge(wxDC& dc, const wxRect& r, bool sunken)
{
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const int right = r.x + r.width - 1;
    const int bottom = r.y + r.height - 1;
    dc.SetPen(wxPen(sunken ? dark : light));
    dc.DrawLine(r.x, r.y, right, r.y);
    dc.DrawLine(r.x, r.y, r.x, bottom);
    dc.SetPen(wxPen(sunken ? light : dark));
    dc.DrawLine(r.x, bottom, right + 1, bottom);
    dc.DrawLine(right, r.y, right, bottom);
}

void DrawCentredText(wxDC& dc, const wxString& text, const wxRect& r)
{
    dc.DrawLabel(text, r, wxALIGN_CENTRE);
}

} // namespace

CWeekHours::CWeekHours(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS)
{
    // wxBG_STYLE_PAINT tells wx that the paint handler covers the whole window, which
    // wxAutoBufferedPaintDC needs; OnPaint clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    for (int row = 0; row < WeekHoursGeometry::kDays; ++row) {
        // wxDateTime::WeekDay counts Sunday as 0, so row 0 maps to 1 (Monday) and row 6 wraps to 0
        // (Sunday).
        const auto day = static_cast<wxDateTime::WeekDay>((row + 1) % 7); // Monday first
        m_dayNames[row] = wxDateTime::GetWeekDayName(day, wxDateTime::Name_Abbr);
    }
    // This first item always exists, and SetFirstItem relies on m_items never being empty.
    SCHD_ITEM& first = m_items.emplace_back();
    first.text = L"None";
    first.colour = 0xFFFFFF;
    AddLegendButton(first);
    LayoutLegend();

    Bind(wxEVT_PAINT, &CWeekHours::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CWeekHours::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CWeekHours::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CWeekHours::OnLeftUp, this);
    // Leaving the window clears the hover, so no header stays drawn as pressed.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
        m_hoverRegion = WeekHoursGeometry::kOutside;
        Refresh();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CWeekHours::OnCaptureLost, this);
    Bind(wxEVT_SET_FOCUS, &CWeekHours::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CWeekHours::OnFocusChange, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Refresh(); });
}

CWeekHours::~CWeekHours()
{
    // A press still held when the window is destroyed has its capture released here.
    if (HasCapture())
        ReleaseMouse();
}

void CWeekHours::SetEnabled(bool enabled)
{
    // Disabling also disables every legend button. While disabled, the mouse handlers ignore
    // presses and moves, and cells paint darkened.
    m_enabled = enabled;
    for (const SCHD_ITEM& item : m_items)
        item.button->Enable(enabled);
    Refresh();
}

void CWeekHours::SetCells(const Cells& cells)
{
    m_cells = cells;
}

int CWeekHours::GetCell(int row, int column) const
{
    // Any position off the grid reads as kLockedCell, so callers treat it like a locked cell.
    if (row < 0 || row >= WeekHoursGeometry::kDays || column < 0 ||
        column >= WeekHoursGeometry::kHours)
        return kLockedCell;
    // Cells are stored row by row: row 2, column 5 is index 2 * kHours + 5.
    return m_cells[row * WeekHoursGeometry::kHours + column];
}

void CWeekHours::SetColumnLayout(int cellWidth, int top)
{
    // Cell sizes stay at least 2 and offsets at least 0. Each setter re-lays the legend because
    // the legend's position depends on the grid's size.
    m_layout.cellWidth = std::max(cellWidth, 2);
    m_layout.top = std::max(top, 0);
    LayoutLegend();
}

void CWeekHours::SetRowLayout(int left, int cellHeight)
{
    m_layout.left = std::max(left, 0);
    m_layout.cellHeight = std::max(cellHeight, 2);
    LayoutLegend();
}

void CWeekHours::SetLegendLayout(int box, int spacing, int legendLeft)
{
    m_legendBox = std::max(box, 2);
    m_legendSpacing = std::max(spacing, 0);
    m_legendLeft = std::max(legendLeft, 0);
    LayoutLegend();
}

void CWeekHours::SetFirstItem(COLORREF colour, const std::wstring& text)
{
    // Only the colour and text change; the first item's button keeps the value it was created
    // with.
    m_items.front().colour = colour;
    m_items.front().text = text;
    LayoutLegend();
}

void CWeekHours::AddItem(const std::wstring& text, COLORREF colour, int value)
{
    SCHD_ITEM& item = m_items.emplace_back();
    item.text = text;
    item.colour = colour;
    item.value = value;
    AddLegendButton(item);
    LayoutLegend();
}

void CWeekHours::AddLegendButton(SCHD_ITEM& item)
{
    // The item's value goes to the button, and OnLegendButton reads it back through Value().
    item.button = new CButtonEx(this, item.value);
    item.button->SetFont(GetFont());
    item.button->Enable(m_enabled);
    item.button->Bind(wxEVT_BUTTON, &CWeekHours::OnLegendButton, this);
}

WeekHoursGeometry CWeekHours::Geometry() const
{
    WeekHoursGeometry g;
    g.cellWidth = FromDIP(m_layout.cellWidth);
    g.top = FromDIP(m_layout.top);
    g.left = FromDIP(m_layout.left);
    g.cellHeight = FromDIP(m_layout.cellHeight);
    return g;
}

// Places the legend entries in rows from left to right; each entry is its button, then the colour
// box, then the text. frameBottom receives the bottom edge of the etched frame. An entry wraps to
// a new row when it is not the first on its row and its width plus the gap would reach rightLimit;
// the first entry of a row is placed even when it is too wide. With x0 10, rightLimit 300, gap 20
// and entries 120 wide: the first ends at 130, the second starts at 150 and ends at 270, and the
// third goes to x 10 on the next row, since 270 + 120 + 20 >= 300.
std::vector<CWeekHours::LegendPlace> CWeekHours::PlaceLegend(int& frameBottom) const
{
    const WeekHoursGeometry g = Geometry();
    const int spacing = FromDIP(m_legendSpacing);
    const int gap = FromDIP(kItemGap);
    // A button may need more height than a colour box; the row takes both.
    int rowHeight = FromDIP(m_legendBox);
    for (const SCHD_ITEM& item : m_items)
        rowHeight = std::max(rowHeight, item.button->GetBestSize().y);
    const int box = FromDIP(m_legendBox);
    const int x0 = FromDIP(m_legendLeft) + 2 * spacing;
    // The legend starts at whichever is lower: twice the box plus eight cell heights, or eight
    // cell heights below top plus three spacings.
    const int y0 = std::max(2 * box + 8 * g.cellHeight, g.top + 8 * g.cellHeight + 3 * spacing);
    const int rightLimit = g.left + WeekHoursGeometry::kHours * g.cellWidth - 4 * spacing;

    std::vector<LegendPlace> places;
    int x = x0, y = y0;
    for (const SCHD_ITEM& item : m_items) {
        const int buttonWidth = item.button->GetBestSize().x;
        const int width = buttonWidth + spacing + box + spacing +
                          GetTextExtent(item.text).x + FromDIP(kButtonPadding);
        if (x != x0 && x + width + gap >= rightLimit) {
            x = x0;
            y += rowHeight + spacing;
        } else if (x != x0) {
            x += gap;
        }
        LegendPlace place;
        place.button = {x, y};
        place.box = {x + buttonWidth + spacing, y + (rowHeight - box) / 2};
        place.text = {place.box.x + box + spacing, y + (rowHeight - GetCharHeight()) / 2};
        places.push_back(place);
        x += width;
    }
    frameBottom = y + rowHeight + 2 * spacing;
    return places;
}

void CWeekHours::LayoutLegend()
{
    int frameBottom = 0;
    const std::vector<LegendPlace> places = PlaceLegend(frameBottom);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        CButtonEx* button = m_items[i].button;
        button->SetSize(wxRect(places[i].button, button->GetBestSize()));
    }
    // The control's own best size depends on where the legend ends, so the cached best size is
    // dropped after each re-layout.
    InvalidateBestSize();
    Refresh();
}

wxSize CWeekHours::DoGetBestSize() const
{
    const WeekHoursGeometry g = Geometry();
    int frameBottom = 0;
    PlaceLegend(frameBottom);
    // The width reaches the grid's right line and the height reaches the legend frame's bottom,
    // each plus one pixel so the last line fits inside.
    return {g.left + WeekHoursGeometry::kHours * g.cellWidth + 1, frameBottom + 1};
}

const SCHD_ITEM* CWeekHours::ItemOfValue(int value) const
{
    // When values repeat, the first item with that value wins; a null result leaves the cell
    // unpainted.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [value](const SCHD_ITEM& item) { return item.value == value; });
    return found == m_items.end() ? nullptr : &*found;
}

// ---- painting ----

void CWeekHours::OnPaint(wxPaintEvent&)
{
    // Paint order matters: the background first, then the legend and cells, grid lines over the
    // cells, the headers, and the selection last so it covers the plain cell fill.
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const WeekHoursGeometry g = Geometry();
    PaintLegend(dc, g);
    PaintCells(dc, g);
    PaintGridLines(dc, g);
    PaintHeaders(dc, g);
    PaintSelection(dc, g);
}

void CWeekHours::PaintLegend(wxDC& dc, const WeekHoursGeometry& g)
{
    int frameBottom = 0;
    const std::vector<LegendPlace> places = PlaceLegend(frameBottom);
    const int box = FromDIP(m_legendBox);
    const int spacing = FromDIP(m_legendSpacing);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const wxRect boxRect(places[i].box, wxSize(box, box));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ColourFromColorRef(m_items[i].colour)));
        dc.DrawRectangle(boxRect);
        DrawEdge(dc, boxRect, true);
        dc.DrawText(m_items[i].text, places[i].text);
    }
    // An etched frame round the entries.
    const int y0 = places.empty() ? 0 : places.front().button.y;
    // The frame runs from legendLeft to the grid's right edge. The second rectangle, one pixel in
    // and drawn in the highlight colour, gives the etched look.
    const wxRect frame(wxPoint(FromDIP(m_legendLeft), y0 - 2 * spacing),
                       wxPoint(g.left + WeekHoursGeometry::kHours * g.cellWidth - 1, frameBottom));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(frame);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawRectangle(frame.x + 1, frame.y + 1, frame.width - 1, frame.height - 1);
}

void CWeekHours::PaintCells(wxDC& dc, const WeekHoursGeometry& g) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int row = 0; row < WeekHoursGeometry::kDays; ++row) {
        for (int column = 0; column < WeekHoursGeometry::kHours; ++column) {
            const SCHD_ITEM* item = ItemOfValue(GetCell(row, column));
            if (!item)
                continue;
            // Disabled cells are darkened; a value with no item leaves the background showing.
            const COLORREF colour = m_enabled ? item->colour : item->colour & kDarkenMask;
            dc.SetBrush(wxBrush(ColourFromColorRef(colour)));
            dc.DrawRectangle(g.CellFill(row, column));
        }
    }
}

void CWeekHours::PaintGridLines(wxDC& dc, const WeekHoursGeometry& g) const
{
    dc.SetPen(wxPen(ColourFromColorRef(kGridLineColour)));
    const int right = g.left + WeekHoursGeometry::kHours * g.cellWidth;
    // The grid spans kDays + 1 row heights from top. Horizontal lines begin one row height down,
    // and vertical lines also start there.
    const int bottom = g.top + (WeekHoursGeometry::kDays + 1) * g.cellHeight;
    for (int i = 1; i <= WeekHoursGeometry::kDays + 1; ++i)
        dc.DrawLine(g.left, g.top + i * g.cellHeight, right + 1, g.top + i * g.cellHeight);
    for (int j = 0; j <= WeekHoursGeometry::kHours; ++j)
        dc.DrawLine(g.left + j * g.cellWidth, g.top + g.cellHeight, g.left + j * g.cellWidth,
                    bottom);
}

void CWeekHours::PaintHeaders(wxDC& dc, const WeekHoursGeometry& g) const
{
    const int low = std::min(m_headerAnchor, m_headerCurrent);
    const int high = std::max(m_headerAnchor, m_headerCurrent);
    // A header is drawn sunken only while the press began in its strip, the mouse is still over
    // that strip, and its index lies between anchor and current. The corner is sunken whenever it
    // is hovered.
    const auto pressed = [&](int region, int index) {
        return m_hoverRegion == region && m_pressedRegion == region && index >= low &&
               index <= high;
    };
    for (int row = 0; row < WeekHoursGeometry::kDays; ++row) {
        DrawEdge(dc, g.DayName(row), pressed(WeekHoursGeometry::kDayNames, row));
        DrawCentredText(dc, m_dayNames[row], g.DayName(row));
    }
    for (int column = 0; column < WeekHoursGeometry::kHours; ++column) {
        DrawEdge(dc, g.HourHeader(column), pressed(WeekHoursGeometry::kHourHeaders, column));
        DrawCentredText(dc, wxString::Format("%d", column), g.HourHeader(column));
    }
    DrawEdge(dc, g.CornerBox(), m_hoverRegion == WeekHoursGeometry::kCorner);
}

void CWeekHours::PaintSelection(wxDC& dc, const WeekHoursGeometry& g)
{
    if (!m_selection)
        return;
    const Selection& s = *m_selection;
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int row = s.firstRow; row <= s.lastRow; ++row) {
        for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
            const int value = GetCell(row, column);
            const SCHD_ITEM* item = ItemOfValue(value);
            // A selected cell shows a fixed light fill when its value is 0 or has no item;
            // otherwise it shows its item's colour darkened.
            const COLORREF colour =
                value == 0 || !item ? kSelectedEmptyColour : item->colour & kDarkenMask;
            dc.SetBrush(wxBrush(ColourFromColorRef(colour)));
            dc.DrawRectangle(g.CellFill(row, column));
        }
    }
    // The focus outline is drawn only while the grid has the focus, inset two pixels from the
    // block's outer cells.
    if (!HasFocus())
        return;
    const wxRect first = g.Cell(s.firstRow, s.firstColumn);
    const wxRect last = g.Cell(s.lastRow, s.lastColumn);
    const wxRect outline(wxPoint(first.x + 2, first.y + 2),
                         wxPoint(last.GetRight() - 1, last.GetBottom() - 1));
    wxRendererNative::Get().DrawFocusRect(this, dc, outline);
}

// ---- mouse ----

void CWeekHours::OnLeftDown(wxMouseEvent& event)
{
    // A disabled grid ignores presses entirely, without taking focus or capture.
    if (!m_enabled)
        return;
    SetFocus();
    // Capture keeps drag events coming when the mouse leaves the window, until the button is
    // released.
    if (!HasCapture())
        CaptureMouse();
    const WeekHoursGeometry g = Geometry();
    const wxPoint p = event.GetPosition();
    m_pressedRegion = g.RegionAt(p);
    m_hoverRegion = m_pressedRegion;
    switch (m_pressedRegion) {
    case WeekHoursGeometry::kCorner:
        SelectWholeWeek();
        break;
    case WeekHoursGeometry::kDayNames:
        m_headerAnchor = m_headerCurrent = g.RowAt(p.y);
        break;
    case WeekHoursGeometry::kHourHeaders:
        m_headerAnchor = m_headerCurrent = g.ColumnAt(p.x);
        break;
    case WeekHoursGeometry::kCells:
        // Pressing a locked cell drops the selection and ends the press, so nothing is dragged
        // from it.
        if (GetCell(g.RowAt(p.y), g.ColumnAt(p.x)) == kLockedCell) {
            m_selection.reset();
            EndPress();
        } else {
            m_anchor = p;
            SelectCellsBetween(p, p);
        }
        break;
    default:
        m_selection.reset();
        EndPress();
        break;
    }
    Refresh();
}

void CWeekHours::OnMotion(wxMouseEvent& event)
{
    if (!m_enabled)
        return;
    const int region = Geometry().RegionAt(event.GetPosition());
    const bool hoverChanged = region != m_hoverRegion;
    m_hoverRegion = region;
    // The selection tracks only while the grid holds the capture with the button down; otherwise
    // it repaints only when the hovered region changes.
    if (HasCapture() && event.LeftIsDown())
        TrackDrag(event.GetPosition());
    else if (hoverChanged)
        Refresh();
}

void CWeekHours::OnLeftUp(wxMouseEvent& event)
{
    // The release point is tracked once more so the selection ends where the button went up; then
    // both regions are cleared.
    const bool pressed = HasCapture();
    if (pressed)
        ReleaseMouse();
    if (m_enabled && pressed)
        TrackDrag(event.GetPosition());
    m_pressedRegion = WeekHoursGeometry::kOutside;
    m_hoverRegion = WeekHoursGeometry::kOutside;
    Refresh();
}

void CWeekHours::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pressedRegion = WeekHoursGeometry::kOutside;
    Refresh();
}

void CWeekHours::OnFocusChange(wxFocusEvent& event)
{
    Refresh(); // the focus rectangle shows only while the grid has the focus
    event.Skip();
}

void CWeekHours::TrackDrag(wxPoint p)
{
    const WeekHoursGeometry g = Geometry();
    const int region = g.RegionAt(p);
    // Points outside the region the press began in are ignored, so dragging from the cells onto a
    // header keeps the last selection made inside the cells.
    if (region != m_pressedRegion)
        return;
    switch (region) {
    case WeekHoursGeometry::kCorner:
        SelectWholeWeek();
        break;
    case WeekHoursGeometry::kDayNames:
        m_headerCurrent = g.RowAt(p.y);
        SelectHeaderBlock();
        break;
    case WeekHoursGeometry::kHourHeaders:
        m_headerCurrent = g.ColumnAt(p.x);
        SelectHeaderBlock();
        break;
    case WeekHoursGeometry::kCells:
        SelectCellsBetween(m_anchor, p);
        break;
    default:
        break;
    }
    Refresh();
}

void CWeekHours::SelectHeaderBlock()
{
    const int low = std::min(m_headerAnchor, m_headerCurrent);
    const int high = std::max(m_headerAnchor, m_headerCurrent);
    // Day names select whole rows and hour headers select whole columns. Pressing day 4 and
    // dragging to day 2 selects rows 2 to 4 across every hour.
    if (m_pressedRegion == WeekHoursGeometry::kDayNames)
        m_selection = Selection{low, high, 0, WeekHoursGeometry::kHours - 1};
    else
        m_selection = Selection{0, WeekHoursGeometry::kDays - 1, low, high};
}

void CWeekHours::SelectCellsBetween(wxPoint anchor, wxPoint current)
{
    const WeekHoursGeometry g = Geometry();
    const int rows[] = {g.RowAt(anchor.y), g.RowAt(current.y)};
    const int columns[] = {g.ColumnAt(anchor.x), g.ColumnAt(current.x)};
    // The corners are sorted so dragging up or left gives the same block. Locked cells may lie
    // inside it; ApplyValue skips them.
    m_selection = Selection{std::min(rows[0], rows[1]), std::max(rows[0], rows[1]),
                            std::min(columns[0], columns[1]), std::max(columns[0], columns[1])};
}

void CWeekHours::SelectWholeWeek()
{
    m_selection = Selection{0, WeekHoursGeometry::kDays - 1, 0, WeekHoursGeometry::kHours - 1};
}

void CWeekHours::EndPress()
{
    if (HasCapture())
        ReleaseMouse();
    m_pressedRegion = WeekHoursGeometry::kOutside;
}

void CWeekHours::OnLegendButton(wxCommandEvent& event)
{
    if (const auto* button = dynamic_cast<CButtonEx*>(event.GetEventObject()))
        ApplyValue(button->Value());
}

void CWeekHours::ApplyValue(int value)
{
    if (!m_selection)
        return;
    const Selection s = *m_selection;
    for (int row = s.firstRow; row <= s.lastRow; ++row)
        for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
            int& cell = m_cells[row * WeekHoursGeometry::kHours + column];
            // Locked cells keep their value whichever legend button is pressed.
            if (cell != kLockedCell)
                cell = value;
        }
    // The selection is dropped after each use, and Update paints at once instead of waiting for
    // the next paint.
    m_selection.reset();
    Refresh();
    Update();
}
