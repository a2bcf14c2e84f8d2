/*
 * Draws the push graph into an off-screen bitmap that is then copied to the window, while the
 * model holds the points, scale and scrolling. Values reach the model in one of two ways: pushed
 * directly, or, with a speed source set, read by a queue timer whose SampleSpeed posts each figure
 * to ShowSpeedSample on the UI thread. Both paths end in UpdateGraph, which scrolls and repaints
 * at once. A resize makes the model forget the area width, and the next update or paint sets it
 * again from the client width minus the label column.
 */
#include "app/panes/C2DPushGraph.h"

#include "app/ColourFromColorRef.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/pen.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kSampleMs = 1000;
constexpr int kLabelMargin = 2;
constexpr int kLabelGap = 6;
// How much the lit and shaded edges of a bar differ from its colour.
constexpr int kBarShade = 40;

// Moves each of the three low bytes by delta, clamped to 0..255, but a byte of 0 stays 0: 0x00FFFF
// shaded by -40 gives 0x00D7D7, and shaded by +40 stays 0x00FFFF.
COLORREF Shade(COLORREF colour, int delta)
{
    COLORREF shaded = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((colour >> shift) & 0xFF);
        if (channel != 0)
            shaded |= static_cast<COLORREF>(std::clamp(channel + delta, 0, 255)) << shift;
    }
    return shaded;
}

} // namespace

C2DPushGraph::C2DPushGraph(wxWindow* parent, wxWindowID id, const wxSize& size,
                           const wxString& name)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, name),
      m_font(wxFontInfo(wxSize(0, 11)).Family(wxFONTFAMILY_SWISS))
{
    // The paint covers every pixel; erasing first would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &C2DPushGraph::OnPaint, this);
    Bind(wxEVT_SIZE, &C2DPushGraph::OnSize, this);
}

C2DPushGraph::~C2DPushGraph()
{
    StopSampling();
}

void C2DPushGraph::UpdateGraph()
{
    // A negative count means the area width is not known, as after a resize.
    if (m_model.VisiblePoints() < 0)
        m_model.SetAreaWidth(GetClientSize().x - AreaLeft());
    m_model.Scroll();
    // Update paints now instead of waiting for the event loop.
    Refresh(false);
    Update();
}

void C2DPushGraph::SetAutoScale(bool on)
{
    m_model.SetAutoScale(on);
    if (on)
        UpdateGraph();
}

// ---- sampling ----

void C2DPushGraph::SetSpeedSource(SpeedSource source)
{
    // Any running timer is stopped first, so at most one sampler exists and a replaced source is
    // never read again.
    StopSampling();
    m_source = std::move(source);
    if (m_source)
        StartSampling();
}

void C2DPushGraph::StartSampling()
{
    if (!IsSampling())
        m_sampler =
            platform::TimerQueue::Default().Create(kSampleMs, kSampleMs, [this] { SampleSpeed(); });
}

void C2DPushGraph::StopSampling()
{
    if (!IsSampling())
        return;
    // The true flag waits for a running sample before the timer is dropped.
    platform::TimerQueue::Default().Cancel(m_sampler, true);
    m_sampler = platform::TimerQueue::kNoTimer;
}

void C2DPushGraph::SampleSpeed()
{
    if (!m_source)
        return;
    const std::uint32_t bytes = m_source();
    // Only the number crosses threads; the model, label and redraw stay on the UI thread.
    CallAfter([this, bytes] { ShowSpeedSample(bytes); });
}

void C2DPushGraph::ShowSpeedSample(std::uint32_t bytesPerSecond)
{
    const int kilobytes = m_model.PushSpeedSample(bytesPerSecond);
    m_bottomLabel = std::to_wstring(kilobytes) + L" KB/s";
    UpdateGraph();
}

// ---- drawing ----

void C2DPushGraph::OnSize(wxSizeEvent& event)
{
    m_model.ForgetAreaWidth();
    Refresh(false);
    event.Skip();
}

int C2DPushGraph::AreaLeft()
{
    if (!m_showLabels)
        return 0;
    int widest = 0;
    for (const std::wstring* label : {&m_topLabel, &m_bottomLabel}) {
        int width = 0;
        int height = 0;
        GetTextExtent(*label, &width, &height, nullptr, nullptr, &m_font);
        widest = std::max(widest, width);
    }
    // The column only grows, so a shorter label later does not shift the area: labels 30 and 42 px
    // wide give 48 and a left edge of 54.
    m_labelWidth = std::max(m_labelWidth, widest + kLabelGap);
    return m_labelWidth + kLabelGap;
}

void C2DPushGraph::OnPaint(wxPaintEvent&)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        // A paint DC is still made, as wx requires in every paint handler, then nothing is drawn.
        wxPaintDC unused(this);
        return;
    }
    if (!m_buffer.IsOk() || m_buffer.GetSize() != size)
        m_buffer.Create(size);
    wxBufferedPaintDC dc(this, m_buffer);
    dc.SetBackground(wxBrush(ColourFromColorRef(m_backColour)));
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int left = AreaLeft();
    if (m_showLabels)
        DrawLabels(dc, left, size);
    if (m_showGrid)
        DrawGrid(dc, left, size);
    if (m_model.VisiblePoints() < 0)
        m_model.SetAreaWidth(size.x - left);
    DrawLines(dc, left, size);
}

void C2DPushGraph::DrawLabels(wxDC& dc, int left, const wxSize& size) const
{
    dc.SetFont(m_font);
    dc.SetTextForeground(ColourFromColorRef(m_textColour));
    dc.DrawText(m_topLabel, kLabelMargin, kLabelMargin);
    const wxSize bottom = dc.GetTextExtent(m_bottomLabel);
    dc.DrawText(m_bottomLabel, kLabelMargin, size.y - bottom.y - kLabelMargin);
    dc.SetPen(wxPen(ColourFromColorRef(m_gridColour)));
    dc.DrawLine(left, 0, left, size.y);
}

void C2DPushGraph::DrawGrid(wxDC& dc, int left, const wxSize& size) const
{
    dc.SetPen(wxPen(ColourFromColorRef(m_gridColour)));
    const int step = m_model.GridSize();
    // Horizontal lines run up from the bottom row every step pixels.
    for (int y = size.y - 1; y >= 0; y -= step)
        dc.DrawLine(left, y, size.x, y);
    for (int x = left + m_model.GridOffset(); x < size.x; x += step) {
        // The grid offset can put a line left of the area; such lines are skipped.
        if (x >= left)
            dc.DrawLine(x, 0, x, size.y);
    }
}

void C2DPushGraph::DrawLines(wxDC& dc, int left, const wxSize& size)
{
    m_model.PrepareLines();
    const int spacing = PushGraphModel::kPointSpacing;
    for (const PushGraphModel::Line& line : m_model.Lines()) {
        if (line.points.empty())
            return;
        const wxColour colour = ColourFromColorRef(line.colour);
        if (line.bars) {
            for (std::size_t k = 0; k < line.points.size(); ++k) {
                // Each bar starts one pixel into its slot and is one pixel narrower than the
                // spacing, leaving a gap between bars; it reaches from the point's height down to
                // the bottom.
                const int x = left + static_cast<int>(k) * spacing + 1;
                const int y = m_model.PointY(line.points[k], size.y);
                DrawBar(dc, wxRect(x, y, spacing - 1, std::max(size.y - y, 0)), line.colour);
            }
            continue;
        }
        std::vector<wxPoint> points;
        points.reserve(line.points.size() + 1);
        const int firstY = m_model.PointY(line.points.front(), size.y);
        // An extra first point at the left edge: at the bottom when there is only one point, so a
        // lone value shows as a rise from the floor, otherwise at the first point's height.
        points.emplace_back(left, line.points.size() == 1 ? size.y : firstY);
        for (std::size_t k = 0; k < line.points.size(); ++k)
            points.emplace_back(left + static_cast<int>(k) * spacing,
                                m_model.PointY(line.points[k], size.y));
        dc.SetPen(wxPen(colour));
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
}

void C2DPushGraph::DrawBar(wxDC& dc, const wxRect& bar, COLORREF colour) const
{
    // A bar at the bottom has height 0 and draws nothing.
    if (bar.width <= 0 || bar.height <= 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColourFromColorRef(colour)));
    dc.DrawRectangle(bar);
    // Too narrow for edges: the fill is the bar.
    if (bar.width < 3)
        return;
    // The left and top edges take the lighter shade, the right and bottom the darker one.
    dc.SetPen(wxPen(ColourFromColorRef(Shade(colour, kBarShade))));
    dc.DrawLine(bar.GetLeft(), bar.GetBottom(), bar.GetLeft(), bar.GetTop());
    dc.DrawLine(bar.GetLeft(), bar.GetTop(), bar.GetRight(), bar.GetTop());
    dc.SetPen(wxPen(ColourFromColorRef(Shade(colour, -kBarShade))));
    dc.DrawLine(bar.GetRight(), bar.GetTop(), bar.GetRight(), bar.GetBottom());
    dc.DrawLine(bar.GetRight(), bar.GetBottom(), bar.GetLeft(), bar.GetBottom());
}
