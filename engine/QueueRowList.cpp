/*
 * Keeps the slot array, the hole count and the Fenwick tree in step: the tree exists only while
 * holes exist. Erase builds it on the first hole and updates it on later ones, Append extends it,
 * and CloseHoles compacts the slots and drops it. IdAtRow and RowOfSlot read rows straight from
 * the slots when there are no holes, and through the tree otherwise.
 */
#include "engine/QueueRowList.h"

#include <bit>

namespace {

// The lowest set bit, e.g. 12 (binary 1100) gives 4; the tree node at position p covers positions
// p - LowBit(p) + 1 through p.
std::size_t LowBit(std::size_t position)
{
    return position & (~position + 1);
}

} // namespace

QueueRowList::Slot QueueRowList::Append(std::uint32_t id)
{
    m_ids.push_back(id);
    const std::size_t position = m_ids.size();
    if (!m_tree.empty()) {
        // A new last node covers itself and the nodes below it in its range.
        const std::uint32_t below =
            PrefixCount(position - 1) - PrefixCount(position - LowBit(position));
        m_tree.push_back(below + 1);
    }
    return static_cast<Slot>(position - 1);
}

void QueueRowList::Erase(Slot slot, const MovedFn& moved)
{
    // Out-of-range slots and slots that are already holes are ignored, so erasing twice never
    // counts a hole twice.
    if (slot >= m_ids.size() || m_ids[slot] == 0)
        return;
    m_ids[slot] = 0;
    ++m_holes;
    // The tree is built after the slot is zeroed, so it already leaves the entry out and needs no
    // separate update.
    if (m_tree.empty())
        BuildTree();
    else
        AddToTree(slot + 1, -1);
    // Example: with three entries of which two are erased, 2 holes exceed the 1 live entry and the
    // list is compacted.
    if (m_holes > Size())
        CloseHoles(moved);
}

std::uint32_t QueueRowList::IdAtRow(std::size_t row) const
{
    if (row >= Size())
        return 0;
    if (m_holes == 0)
        return m_ids[row];
    // Descend the tree to the first position whose prefix count passes row.
    std::size_t position = 0;
    std::size_t remaining = row;
    for (std::size_t step = std::bit_floor(m_ids.size()); step > 0; step >>= 1) {
        const std::size_t next = position + step;
        // The descent ends at the largest 1-based position whose prefix count is at most row, so
        // the 0-based m_ids[position] is the live entry at row.
        if (next <= m_ids.size() && m_tree[next] <= remaining) {
            position = next;
            remaining -= m_tree[next];
        }
    }
    return m_ids[position];
}

std::vector<std::uint32_t> QueueRowList::Ids() const
{
    std::vector<std::uint32_t> ids;
    ids.reserve(Size());
    for (std::uint32_t id : m_ids)
        if (id != 0)
            ids.push_back(id);
    return ids;
}

std::size_t QueueRowList::RowOfSlot(Slot slot) const
{
    return m_holes == 0 ? slot : PrefixCount(slot);
}

void QueueRowList::Clear()
{
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_tree.clear();
    m_tree.shrink_to_fit();
    m_holes = 0;
}

void QueueRowList::BuildTree()
{
    const std::size_t count = m_ids.size();
    m_tree.assign(count + 1, 0);
    for (std::size_t position = 1; position <= count; ++position) {
        m_tree[position] += m_ids[position - 1] != 0 ? 1 : 0;
        const std::size_t parent = position + LowBit(position);
        if (parent <= count)
            m_tree[parent] += m_tree[position];
    }
}

void QueueRowList::AddToTree(std::size_t position, int delta)
{
    for (; position < m_tree.size(); position += LowBit(position))
        m_tree[position] += static_cast<std::uint32_t>(delta);
}

std::uint32_t QueueRowList::PrefixCount(std::size_t count) const
{
    std::uint32_t sum = 0;
    for (; count > 0; count -= LowBit(count))
        sum += m_tree[count];
    return sum;
}

void QueueRowList::CloseHoles(const MovedFn& moved)
{
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < m_ids.size(); ++slot) {
        const std::uint32_t id = m_ids[slot];
        if (id == 0)
            continue;
        if (kept != slot) {
            m_ids[kept] = id;
            // Only entries whose slot changes are reported; e.g. ids [5, 0, 7] become [5, 7], and
            // only 7 is reported, at slot 1.
            if (moved)
                moved(id, static_cast<Slot>(kept));
        }
        ++kept;
    }
    m_ids.resize(kept);
    m_tree.clear();
    m_holes = 0;
}
