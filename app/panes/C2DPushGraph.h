#pragma once
// A small graph whose lines scroll to the left as points are pushed at the
// right, with an optional grid and two labels at the left (the scale's top
// and a caption). Used twice: the download speed in the ribbon, sampled once
// a second from a speed source, and the active downloads and parsers in the
// thread monitor, pushed by that window's timer.
//
// Threads: everything runs on the UI thread except the sampler. With a speed
// source set, a timer of the process's timer queue reads the source once a
// second (reading only counters) and posts the figure to the UI thread, which
// scales, pushes and redraws. Removing the source, or destroying the graph,
// waits for a running sample, so no sample is read or posted afterwards.
#include "app/panes/PushGraphModel.h"
#include "platform/TimerQueue.h"
#include "platform/Types.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <string>

class wxDC;

class C2DPushGraph : public wxWindow
{
public:
    // Bytes that went through since the last call; called on the timer
    // queue's thread.
    using SpeedSource = std::function<std::uint32_t()>;

    C2DPushGraph(wxWindow* parent, wxWindowID id, const wxSize& size, const wxString& name);
    ~C2DPushGraph() override;

    void SetRange(int minimum, int maximum) { m_model.SetRange(minimum, maximum); }
    void SetMinValue(int minimum) { m_model.SetMinValue(minimum); }
    void SetMaxValue(int maximum) { m_model.SetMaxValue(maximum); }
    void SetGridSize(int size) { m_model.SetGridSize(size); }
    void SetTextColor(COLORREF colour) { m_textColour = colour; }
    void SetBackColor(COLORREF colour) { m_backColour = colour; }
    void SetGridColor(COLORREF colour) { m_gridColour = colour; }
    void SetTopLabel(const std::wstring& text) { m_topLabel = text; }
    void SetBottomLabel(const std::wstring& text) { m_bottomLabel = text; }
    void ShowLabels(bool on) { m_showLabels = on; }
    void ShowGrid(bool on) { m_showGrid = on; }
    bool AddLine(int id, COLORREF colour) { return m_model.AddLine(id, colour); }
    bool SetLineBarMode(int id, bool on) { return m_model.SetLineBarMode(id, on); }
    bool PushValue(int value, int lineId) { return m_model.PushValue(value, lineId); }
    // Scrolls by the points pushed since the last call and redraws at once.
    void UpdateGraph();
    // On: the scale starts at 1 KB/s and follows the samples.
    void SetAutoScale(bool on);

    // A source starts the sampling (first after a second, then every
    // second); none stops it, waiting for a running sample.
    void SetSpeedSource(SpeedSource source);
    // The sampler's work, on the timer queue's thread: reads the source and
    // posts the figure to ShowSpeedSample.
    void SampleSpeed();
    // A sample on the UI thread: scale, point of line 1, label "N KB/s",
    // redraw.
    void ShowSpeedSample(std::uint32_t bytesPerSecond);

    const PushGraphModel& Model() const { return m_model; }
    const std::wstring& TopLabel() const { return m_topLabel; }
    const std::wstring& BottomLabel() const { return m_bottomLabel; }
    bool IsSampling() const { return m_sampler != platform::TimerQueue::kNoTimer; }

private:
    void StartSampling();
    void StopSampling();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // The left edge of the drawing area: right of the labels when they are
    // shown (measuring them widens the label column when needed).
    int AreaLeft();
    void DrawLabels(wxDC& dc, int left, const wxSize& size) const;
    void DrawGrid(wxDC& dc, int left, const wxSize& size) const;
    void DrawLines(wxDC& dc, int left, const wxSize& size);
    void DrawBar(wxDC& dc, const wxRect& bar, COLORREF colour) const;

    PushGraphModel m_model;
    COLORREF m_textColour = 0x00FFFF;
    COLORREF m_backColour = 0;
    COLORREF m_gridColour = 0x009600;
    std::wstring m_topLabel;
    std::wstring m_bottomLabel;
    bool m_showLabels = false;
    bool m_showGrid = false;
    int m_labelWidth = 0; // grows to the widest label seen, never shrinks
    wxFont m_font;
    wxBitmap m_buffer; // the off-screen picture, made again after a resize
    SpeedSource m_source;
    platform::TimerQueue::TimerId m_sampler = platform::TimerQueue::kNoTimer;
};
