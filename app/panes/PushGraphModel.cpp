/*
 * Keeps the points of each graph line in a deque and trims them to the width of the drawing area.
 * The owner pushes values, calls Scroll to drop points that left the area and to shift the grid,
 * and calls PrepareLines before drawing; PointY then maps stored points to pixels. For the speed
 * graph, PushSpeedSample runs AdjustScale before each push while auto scale is on.
 */
#include "app/panes/PushGraphModel.h"

#include <algorithm>
#include <climits>

void PushGraphModel::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void PushGraphModel::SetGridSize(int size)
{
    // The grid size is at least kMinGridSize, which also keeps the modulo in Scroll from dividing
    // by zero.
    m_gridSize = std::max(size, kMinGridSize);
}

PushGraphModel::Line* PushGraphModel::FindLine(int id)
{
    const auto line =
        std::find_if(m_lines.begin(), m_lines.end(), [id](const Line& l) { return l.id == id; });
    return line == m_lines.end() ? nullptr : &*line;
}

bool PushGraphModel::AddLine(int id, COLORREF colour)
{
    if (FindLine(id))
        return false;
    m_lines.push_back(Line{id, colour, false, {}});
    return true;
}

bool PushGraphModel::SetLineBarMode(int id, bool on)
{
    Line* line = FindLine(id);
    if (!line)
        return false;
    line->bars = on;
    return true;
}

bool PushGraphModel::PushValue(int value, int lineId)
{
    Line* line = FindLine(lineId);
    if (!line)
        return false;
    // Unordered bounds would make clamp undefined; the minimum wins.
    value = std::max(std::min(value, m_maximum), m_minimum);
    line->points.push_back(value - m_minimum);
    return true;
}

void PushGraphModel::SetAreaWidth(int width)
{
    width = std::max(width, 0);
    // Rounds the width up to whole point steps and adds two for the points past each edge: width
    // 101 gives 50 + 1 + 2 = 53, and width 0 gives 2.
    const int points = width / kPointSpacing + (width % kPointSpacing ? 1 : 0) + 2;
    m_visiblePoints = std::max(points, 1);
}

std::size_t PushGraphModel::LongestLine() const
{
    std::size_t longest = 0;
    for (const Line& line : m_lines)
        longest = std::max(longest, line.points.size());
    return longest;
}

void PushGraphModel::DropHiddenPoints()
{
    if (m_visiblePoints <= 0)
        return;
    // Keeps one point fewer than the visible count, leaving room for the next push.
    const auto keep = static_cast<std::size_t>(m_visiblePoints - 1);
    for (Line& line : m_lines) {
        while (line.points.size() > keep)
            line.points.pop_front();
    }
}

void PushGraphModel::Scroll()
{
    const auto longest = static_cast<int>(LongestLine());
    if (m_visiblePoints > 0 && longest >= m_visiblePoints) {
        // For example, with 53 visible points and a longest line of 53, one point leaves, and an
        // offset of 0 becomes (0 - 2) % 15 = -2.
        const int leaving = longest - m_visiblePoints + 1;
        // The remainder keeps the sign of the dividend: the offset stays
        // within one grid cell left of the area's edge.
        m_gridOffset = (m_gridOffset - leaving * kPointSpacing) % m_gridSize;
    }
    DropHiddenPoints();
}

void PushGraphModel::PrepareLines()
{
    DropHiddenPoints();
    const std::size_t longest = LongestLine();
    if (longest == 0)
        return;
    for (Line& line : m_lines) {
        // A stored 0 is the minimum, since points are stored relative to it.
        if (line.points.empty())
            line.points.push_back(0);
        while (line.points.size() < longest)
            line.points.push_back(line.points.back());
    }
}

int PushGraphModel::PointY(int point, int height) const
{
    // A range of nothing would divide by zero: it counts as one step.
    const long long span = std::max<long long>(1LL * m_maximum - m_minimum, 1);
    // With height 100 and a range of 1 to 100 (span 99), point 99 maps to y 0 and point 0 maps to
    // y 100.
    return static_cast<int>(height - 1LL * height * point / span);
}

void PushGraphModel::SetAutoScale(bool on)
{
    m_autoScale = on;
    if (on) {
        m_peak = kScaleStep;
        m_maximum = kScaleStep;
    }
}

void PushGraphModel::AdjustScale(std::uint32_t bytesPerSecond)
{
    bool changed = false;
    const Line* speed = FindLine(1);
    // The oldest point of a full line leaves with the next push.
    const bool full = speed && m_visiblePoints > 0 &&
                      static_cast<int>(speed->points.size()) >= m_visiblePoints - 1;
    // When the point about to leave is the peak, the peak becomes the largest of the remaining
    // points, but never less than one step.
    if (full && !speed->points.empty() && speed->points.front() == m_peak) {
        const int peak = std::max(
            kScaleStep, speed->points.size() > 1
                            ? *std::max_element(speed->points.begin() + 1, speed->points.end())
                            : 0);
        changed = peak != m_peak;
        m_peak = peak;
    }
    if (bytesPerSecond > 0 && 1LL * m_peak + kScaleStep < bytesPerSecond) {
        // Capping at INT_MAX - kScaleStep keeps the rounded-up maximum within int.
        m_peak = static_cast<int>(std::min<std::uint32_t>(bytesPerSecond, INT_MAX - kScaleStep));
        changed = true;
    }
    if (changed)
        m_maximum = (m_peak / kScaleStep + 1) * kScaleStep;
}

int PushGraphModel::PushSpeedSample(std::uint32_t bytesPerSecond)
{
    if (m_autoScale)
        AdjustScale(bytesPerSecond);
    const int sample = static_cast<int>(std::min<std::uint32_t>(bytesPerSecond, INT_MAX));
    PushValue(sample, 1);
    const int shown = m_autoScale ? sample : std::min(sample, m_maximum);
    // Whole KB/s, rounded down: 5000 bytes per second gives 4.
    return shown / kScaleStep;
}
