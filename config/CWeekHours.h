#pragma once
// The week-hours grid: 7 rows (days, Monday first) by 24 columns (hours),
// one small integer per cell, painted with the mouse. A legend below the
// grid lists the values with their colours; each entry's "+" button writes
// its value into the selected cells and ends the selection.
//
// Selecting: a press in the corner takes the whole week; a drag over the day
// names takes whole days, over the hour headers whole hours of every day,
// over the cells a rectangle of cells; a click on one cell takes that cell.
// While disabled (SetEnabled(false)) the grid is drawn darkened, ignores the
// mouse and its buttons are disabled; its cells still read and write.
//
// UI thread only. The legend buttons are children of the grid.
#include "config/WeekHoursGeometry.h"
#include "platform/Types.h"

#include <wx/control.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

class CButtonEx;
class wxDC;

// One legend entry.
struct SCHD_ITEM
{
    std::wstring text;
    COLORREF colour = 0;
    int value = 0;
    CButtonEx* button = nullptr; // the entry's "+", a child of the grid
};

class CWeekHours : public wxControl
{
public:
    static constexpr int kCellCount = WeekHoursGeometry::kDays * WeekHoursGeometry::kHours;
    // A cell holding it cannot be picked.
    static constexpr int kLockedCell = -1;
    using Cells = std::array<int, kCellCount>;

    // A selection: cell rows and columns, both ends included.
    struct Selection
    {
        int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
        bool operator==(const Selection&) const = default;
    };

    CWeekHours(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CWeekHours() override;

    void SetEnabled(bool enabled);
    bool IsGridEnabled() const { return m_enabled; }

    // Row by row, Monday hour 0 first.
    Cells GetCells() const { return m_cells; }
    void SetCells(const Cells& cells); // no redraw
    int GetCell(int row, int column) const;

    // Measures in device-independent pixels.
    void SetColumnLayout(int cellWidth, int top);
    void SetRowLayout(int left, int cellHeight);
    void SetLegendLayout(int box, int spacing, int legendLeft);

    // The first legend entry (value 0, present in every grid).
    void SetFirstItem(COLORREF colour, const std::wstring& text);
    // Appends a legend entry with its own "+" button.
    void AddItem(const std::wstring& text, COLORREF colour, int value);
    const std::vector<SCHD_ITEM>& Items() const { return m_items; }

    // A legend button was pressed: every selected cell gets value and the
    // selection ends. Without a selection nothing changes.
    void ApplyValue(int value);
    std::optional<Selection> GetSelection() const { return m_selection; }

    // Where the parts lie now, in client pixels.
    WeekHoursGeometry Geometry() const;

protected:
    wxSize DoGetBestSize() const override;
    bool AcceptsFocus() const override { return true; }

private:
    struct LegendPlace
    {
        wxPoint button, box, text;
    };
    // The legend's places, and the bottom of its frame.
    std::vector<LegendPlace> PlaceLegend(int& frameBottom) const;
    void LayoutLegend();
    void AddLegendButton(SCHD_ITEM& item);

    void OnPaint(wxPaintEvent& event);
    void PaintLegend(wxDC& dc, const WeekHoursGeometry& g);
    void PaintCells(wxDC& dc, const WeekHoursGeometry& g) const;
    void PaintGridLines(wxDC& dc, const WeekHoursGeometry& g) const;
    void PaintHeaders(wxDC& dc, const WeekHoursGeometry& g) const;
    void PaintSelection(wxDC& dc, const WeekHoursGeometry& g);
    const SCHD_ITEM* ItemOfValue(int value) const;

    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnLegendButton(wxCommandEvent& event);
    // Follows a drag to p in the region where the button went down.
    void TrackDrag(wxPoint p);
    void SelectHeaderBlock();
    void SelectCellsBetween(wxPoint anchor, wxPoint current);
    void SelectWholeWeek();
    void EndPress();

    Cells m_cells{};
    std::vector<SCHD_ITEM> m_items;
    std::array<wxString, WeekHoursGeometry::kDays> m_dayNames;

    // Layout in device-independent pixels.
    WeekHoursGeometry m_layout;
    int m_legendBox = 20;
    int m_legendSpacing = 4;
    int m_legendLeft = 93;
    bool m_enabled = true;

    std::optional<Selection> m_selection;
    wxPoint m_anchor{-1, -1};
    int m_pressedRegion = WeekHoursGeometry::kOutside;
    int m_hoverRegion = WeekHoursGeometry::kOutside;
    int m_headerAnchor = 0;
    int m_headerCurrent = 0;
};
