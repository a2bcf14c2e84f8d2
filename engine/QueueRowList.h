#pragma once
// Ids in the order they were appended, as the rows of one queue view (all
// items, processed, bad, skipped). Each entry lives in a slot that the owner
// remembers, so removing an id or finding its row never searches the list.
//
// Erasing leaves a hole; while there are holes, rows are counted through a
// Fenwick tree over the slots (O(log n)); with none they are the slots
// themselves. When holes outnumber the entries the list closes them up and
// reports every moved entry, so the owner can update its slot.
//
// Not thread-safe: the queue calls it under its own lock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QueueRowList
{
public:
    using Slot = std::uint32_t;
    // Told the new slot of each entry that moved while holes were closed.
    using MovedFn = std::function<void(std::uint32_t id, Slot slot)>;

    // Appends id (never 0) and returns its slot.
    Slot Append(std::uint32_t id);
    // Removes the entry in slot; may close holes, reporting moves to moved.
    void Erase(Slot slot, const MovedFn& moved);
    // The id shown at row, or 0 for a row past the end.
    std::uint32_t IdAtRow(std::size_t row) const;
    // The row of the entry in slot.
    std::size_t RowOfSlot(Slot slot) const;
    std::size_t Size() const { return m_ids.size() - m_holes; }
    // Every id, row by row.
    std::vector<std::uint32_t> Ids() const;
    void Clear();

private:
    void BuildTree();
    void AddToTree(std::size_t position, int delta);
    std::uint32_t PrefixCount(std::size_t count) const;
    void CloseHoles(const MovedFn& moved);

    std::vector<std::uint32_t> m_ids;  // by slot; 0 marks a hole
    std::vector<std::uint32_t> m_tree; // Fenwick tree of live entries, 1-based; empty without holes
    std::size_t m_holes = 0;
};
