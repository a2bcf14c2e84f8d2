#include "engine/QueueChangedRows.h"

#include <mutex>

void QueueChangedRows::NoteItem(std::uint32_t id)
{
    std::scoped_lock lock(m_cs);
    if (m_all[0])
        return;
    m_items.insert(id);
    if (m_items.size() > kMaxItems) {
        m_all[0] = true;
        m_items.clear();
    }
}

void QueueChangedRows::NoteAll()
{
    std::scoped_lock lock(m_cs);
    m_all.fill(true);
    m_items.clear();
}

bool QueueChangedRows::Take(int view, std::vector<std::uint32_t>& ids)
{
    ids.clear();
    if (view < 0 || view >= kViews)
        return false;
    std::scoped_lock lock(m_cs);
    const bool all = m_all[view];
    m_all[view] = false;
    if (view == 0) {
        if (!all)
            ids.assign(m_items.begin(), m_items.end());
        m_items.clear();
    }
    return all;
}
