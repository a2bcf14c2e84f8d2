#pragma once
// The numbers behind the scrolling graph (C2DPushGraph): its lines of points,
// the scale, the grid's movement as points scroll out at the left, and the
// automatic scale of the speed graph. No window and no drawing: the graph
// paints what this holds. UI thread (the owner's).
//
// Points are stored relative to the minimum (value - minimum), oldest first.
// A line never keeps more points than fit across the drawing area: once the
// area's width is known, Scroll drops the points that left it.
#include "platform/Types.h"

#include <cstdint>
#include <deque>
#include <vector>

class PushGraphModel
{
public:
    struct Line
    {
        int id = 0;
        COLORREF colour = 0x00FF00;
        bool bars = false;
        std::deque<int> points;
    };

    static constexpr int kPointSpacing = 2; // pixels between two points
    static constexpr int kMinGridSize = 3;
    // The speed graph's scale moves in steps of this many bytes per second.
    static constexpr int kScaleStep = 1024;

    void SetRange(int minimum, int maximum);
    void SetMinValue(int minimum) { m_minimum = minimum; }
    void SetMaxValue(int maximum) { m_maximum = maximum; }
    int MinValue() const { return m_minimum; }
    int MaxValue() const { return m_maximum; }
    void SetGridSize(int size);
    int GridSize() const { return m_gridSize; }

    // False when a line has that id already.
    bool AddLine(int id, COLORREF colour);
    bool SetLineBarMode(int id, bool on);
    // Clamps value into the range and appends it to the line; false for an
    // unknown line.
    bool PushValue(int value, int lineId);
    const std::vector<Line>& Lines() const { return m_lines; }

    // The drawing area's width in pixels (the view calls it when it paints
    // and does not know the number of points yet), or forgets it (resize).
    void SetAreaWidth(int width);
    void ForgetAreaWidth() { m_visiblePoints = -1; }
    // Points that fit across the area, one beyond each edge included; -1
    // while the width is unknown.
    int VisiblePoints() const { return m_visiblePoints; }

    // After a push: the points that no longer fit leave their lines, and the
    // vertical grid lines move left with them.
    void Scroll();
    int GridOffset() const { return m_gridOffset; }
    // Drops what does not fit (without moving the grid), then gives every
    // line as many points as the longest: an empty line starts at the
    // minimum, a shorter one repeats its last point. Before drawing.
    void PrepareLines();
    // The y of a stored point in an area of that height: the minimum at the
    // bottom (height), the maximum at the top (0).
    int PointY(int point, int height) const;

    // The speed graph: the maximum follows the sampled speed in steps of
    // kScaleStep. On: the scale starts at one step.
    void SetAutoScale(bool on);
    bool AutoScale() const { return m_autoScale; }
    // One speed sample in bytes per second: adjusts the scale when automatic,
    // pushes the sample to line 1 and answers the KB/s for the label (the
    // sample cut to the maximum when the scale is fixed).
    int PushSpeedSample(std::uint32_t bytesPerSecond);

private:
    Line* FindLine(int id);
    std::size_t LongestLine() const;
    void DropHiddenPoints();
    // Automatic scale: the peak leaves with the oldest point of a full line,
    // and a sample well above the peak becomes the new peak.
    void AdjustScale(std::uint32_t bytesPerSecond);

    std::vector<Line> m_lines;
    int m_minimum = 1;
    int m_maximum = 100;
    int m_gridSize = 15;
    int m_gridOffset = 0;
    int m_visiblePoints = -1;
    bool m_autoScale = false;
    int m_peak = kScaleStep;
};
