/*
 * Keeps one Updates record under m_cs. The setters overwrite the caption and the count, the redraw
 * calls widen one pending range or set the full-redraw flag, and Take copies the record and resets
 * only its redraw part.
 */
#include "app/views/ResultFrameHandover.h"

#include <algorithm>
#include <mutex>
#include <utility>

void ResultFrameHandover::SetCaption(const std::wstring& caption)
{
    std::scoped_lock lock(m_cs);
    m_updates.caption = caption;
}

void ResultFrameHandover::SetItemCount(int count)
{
    std::scoped_lock lock(m_cs);
    // A negative count is stored as 0.
    m_updates.itemCount = std::max(count, 0);
}

void ResultFrameHandover::RedrawRows(int first, int last)
{
    // Reversed ends are accepted: RedrawRows(8, 3) becomes rows 3 to 8.
    if (first > last)
        std::swap(first, last);
    // A range wholly below 0 is dropped; (-2, 4) becomes 0 to 4.
    if (last < 0)
        return;
    first = std::max(first, 0);
    std::scoped_lock lock(m_cs);
    if (m_updates.firstRow < 0) {
        m_updates.firstRow = first;
        m_updates.lastRow = last;
        return;
    }
    // The rows in between are included: pending rows 3 to 8 plus a request for 10 to 12 become 3
    // to 12.
    m_updates.firstRow = std::min(m_updates.firstRow, first);
    m_updates.lastRow = std::max(m_updates.lastRow, last);
}

void ResultFrameHandover::RedrawAll()
{
    std::scoped_lock lock(m_cs);
    m_updates.redrawAll = true;
}

ResultFrameHandover::Updates ResultFrameHandover::Take()
{
    std::scoped_lock lock(m_cs);
    Updates taken = m_updates;
    m_updates.redrawAll = false;
    m_updates.firstRow = m_updates.lastRow = -1;
    return taken;
}
