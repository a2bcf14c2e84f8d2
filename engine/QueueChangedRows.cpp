/*
 * Collects changed queue rows per view under one lock: NoteItem adds ids, NoteView and NoteAll
 * switch views to whole redraws, and Take hands the UI thread one view's notes and clears them.
 */
#include "engine/QueueChangedRows.h"

#include <mutex>

void QueueChangedRows::NoteItem(std::uint32_t id, unsigned views)
{
    std::scoped_lock lock(m_cs);
    for (int view = 0; view < kViews; ++view) {
        // Views already marked whole need no ids; mask bits 4 and above are ignored.
        if (!(views & (1u << view)) || m_all[view])
            continue;
        m_items[view].insert(id);
        // The 513th id turns the set into one whole redraw and frees its memory.
        if (m_items[view].size() > kMaxItems) {
            m_all[view] = true;
            m_items[view].clear();
        }
    }
}

void QueueChangedRows::NoteView(int view)
{
    if (view < 0 || view >= kViews)
        return;
    std::scoped_lock lock(m_cs);
    m_all[view] = true;
    m_items[view].clear();
}

void QueueChangedRows::NoteAll()
{
    std::scoped_lock lock(m_cs);
    m_all.fill(true);
    for (auto& items : m_items)
        items.clear();
}

bool QueueChangedRows::Take(int view, std::vector<std::uint32_t>& ids)
{
    ids.clear();
    if (view < 0 || view >= kViews)
        return false;
    std::scoped_lock lock(m_cs);
    const bool all = m_all[view];
    m_all[view] = false;
    if (!all)
        ids.assign(m_items[view].begin(), m_items[view].end());
    m_items[view].clear();
    return all;
}
