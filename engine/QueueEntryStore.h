#pragma once
// The queue's item records by id, without an allocation per item: records
// live in blocks of an arena (a removed one is reused), found through an
// open-addressed table of ids. A record keeps its address until it is
// removed or the store is cleared. Ids are never 0.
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
        m_ids.assign(capacity, 0);
        m_records.assign(capacity, nullptr);
    }

    Record* Find(std::uint32_t id) const
    {
        if (m_ids.empty())
            return nullptr;
        for (std::size_t at = Home(id);; at = Next(at)) {
            if (m_ids[at] == id)
                return m_records[at];
            if (m_ids[at] == 0)
                return nullptr;
        }
    }

    // A fresh record for an id not stored yet.
    Record& Add(std::uint32_t id)
    {
        if ((m_size + 1) * 2 > m_ids.size())
            Grow();
        Record* record = TakeRecord();
        Place(id, record);
        ++m_size;
        return *record;
    }

    // Forgets the record of id (it is reset for reuse); nothing when unknown.
    void Remove(std::uint32_t id)
    {
        if (m_ids.empty())
            return;
        std::size_t at = Home(id);
        while (m_ids[at] != id) {
            if (m_ids[at] == 0)
                return;
            at = Next(at);
        }
        *m_records[at] = Record();
        m_free.push_back(m_records[at]);
        --m_size;
        // Later records of the same run move back into the hole, so a lookup
        // never meets an empty place before its record.
        std::size_t hole = at;
        m_ids[hole] = 0;
        m_records[hole] = nullptr;
        for (std::size_t next = Next(hole); m_ids[next] != 0; next = Next(next)) {
            const std::size_t home = Home(m_ids[next]);
            const bool staysPut =
                hole < next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (staysPut)
                continue;
            m_ids[hole] = m_ids[next];
            m_records[hole] = m_records[next];
            m_ids[next] = 0;
            m_records[next] = nullptr;
            hole = next;
        }
    }

    std::size_t Size() const { return m_size; }

private:
    static constexpr std::size_t kBlockSize = 1024;

    std::size_t Home(std::uint32_t id) const
    {
        // Ids taken one after another (a checksum's next free one) spread out.
        return static_cast<std::size_t>((id * 0x9E3779B1u) & (m_ids.size() - 1));
    }
    std::size_t Next(std::size_t at) const { return (at + 1) & (m_ids.size() - 1); }

    void Place(std::uint32_t id, Record* record)
    {
        std::size_t at = Home(id);
        while (m_ids[at] != 0)
            at = Next(at);
        m_ids[at] = id;
        m_records[at] = record;
    }

    void Grow()
    {
        std::vector<std::uint32_t> ids(std::max<std::size_t>(16, m_ids.size() * 2), 0);
        std::vector<Record*> records(ids.size(), nullptr);
        ids.swap(m_ids);
        records.swap(m_records);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (ids[k] != 0)
                Place(ids[k], records[k]);
        }
    }

    Record* TakeRecord()
    {
        if (!m_free.empty()) {
            Record* record = m_free.back();
            m_free.pop_back();
            return record;
        }
        if (m_usedInLast == kBlockSize) {
            m_blocks.push_back(std::make_unique<Record[]>(kBlockSize));
            m_usedInLast = 0;
        }
        return &m_blocks.back()[m_usedInLast++];
    }

    std::vector<std::unique_ptr<Record[]>> m_blocks;
    std::vector<Record*> m_free;
    std::size_t m_usedInLast = kBlockSize;
    std::vector<std::uint32_t> m_ids; // 0: empty place
    std::vector<Record*> m_records;
    std::size_t m_size = 0;
};
