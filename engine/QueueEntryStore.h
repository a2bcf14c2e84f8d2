#pragma once
// The queue's item records by id, without an allocation per item: records
// live in blocks of an arena (a removed one is reused), found through an
// open-addressed table whose slot holds the id beside the record's number,
// so a look-up reads one slot and then the record. A record keeps its address
// until it is removed or the store is cleared. Ids are never 0.
//
// Threads: not thread-safe; its owner holds the queue's locks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class Record> class QueueEntryStore
{
public:
    // Empties the store, its table sized for expected records.
    void Clear(std::size_t expected)
    {
        m_blocks.clear();
        m_free.clear();
        m_usedInLast = kBlockSize;
        m_size = 0;
        std::size_t capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot());
    }

    Record* Find(std::uint32_t id) const
    {
        if (id == 0 || m_slots.empty()) // 0 would meet every empty place
            return nullptr;
        for (std::size_t at = Home(id);; at = Next(at)) {
            if (m_slots[at].id == id)
                return RecordAt(m_slots[at].record);
            if (m_slots[at].id == 0)
                return nullptr;
        }
    }

    // A fresh record for an id not stored yet.
    Record& Add(std::uint32_t id)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            Grow();
        const std::uint32_t record = TakeRecord();
        Place(Slot{id, record});
        ++m_size;
        return *RecordAt(record);
    }

    // Forgets the record of id (it is reset for reuse); nothing when unknown.
    void Remove(std::uint32_t id)
    {
        if (id == 0 || m_slots.empty())
            return;
        std::size_t at = Home(id);
        while (m_slots[at].id != id) {
            if (m_slots[at].id == 0)
                return;
            at = Next(at);
        }
        *RecordAt(m_slots[at].record) = Record();
        m_free.push_back(m_slots[at].record);
        --m_size;
        // Later records of the same run move back into the hole, so a lookup
        // never meets an empty place before its record.
        std::size_t hole = at;
        m_slots[hole] = Slot();
        for (std::size_t next = Next(hole); m_slots[next].id != 0; next = Next(next)) {
            const std::size_t home = Home(m_slots[next].id);
            const bool staysPut =
                hole < next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (staysPut)
                continue;
            m_slots[hole] = m_slots[next];
            m_slots[next] = Slot();
            hole = next;
        }
    }

    std::size_t Size() const { return m_size; }

private:
    static constexpr std::uint32_t kBlockShift = 10;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockShift;

    struct Slot
    {
        std::uint32_t id = 0; // 0: empty place
        std::uint32_t record = 0;
    };

    Record* RecordAt(std::uint32_t record) const
    {
        return &m_blocks[record >> kBlockShift][record & (kBlockSize - 1)];
    }

    std::size_t Home(std::uint32_t id) const
    {
        // Ids taken one after another (a checksum's next free one) spread out.
        return static_cast<std::size_t>((id * 0x9E3779B1u) & (m_slots.size() - 1));
    }
    std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }

    void Place(Slot slot)
    {
        std::size_t at = Home(slot.id);
        while (m_slots[at].id != 0)
            at = Next(at);
        m_slots[at] = slot;
    }

    void Grow()
    {
        std::vector<Slot> slots(std::max<std::size_t>(16, m_slots.size() * 2));
        slots.swap(m_slots);
        for (const Slot& slot : slots) {
            if (slot.id != 0)
                Place(slot);
        }
    }

    std::uint32_t TakeRecord()
    {
        if (!m_free.empty()) {
            const std::uint32_t record = m_free.back();
            m_free.pop_back();
            return record;
        }
        if (m_usedInLast == kBlockSize) {
            m_blocks.push_back(std::make_unique<Record[]>(kBlockSize));
            m_usedInLast = 0;
        }
        return static_cast<std::uint32_t>(((m_blocks.size() - 1) << kBlockShift) + m_usedInLast++);
    }

    std::vector<std::unique_ptr<Record[]>> m_blocks;
    std::vector<std::uint32_t> m_free; // numbers of removed records
    std::size_t m_usedInLast = kBlockSize;
    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};
