#pragma once
// A 32-bit key (a job id, a host or domain key) -> a 32-bit value, for the
// scheduling filters. An open-addressing table with linear probing: a lookup
// touches one run of neighbouring entries and an entry costs no allocation,
// so a request window holding hundreds of thousands of jobs stays cheap and
// counters that come and go per job allocate nothing. Removal shifts the run
// back, leaving no tombstones. Key 0 means "none" to every caller and is
// never stored.
//
// Not thread-safe: its owner's lock guards it.
#include <cstddef>
#include <cstdint>
#include <vector>

class KeyIndex
{
public:
    // The value stored for the key, or null.
    std::uint32_t* Find(std::uint32_t key);
    // Stores the value for the key unless it has one; false when it had.
    bool Insert(std::uint32_t key, std::uint32_t value);
    // The key's value, made 0 when missing; key must not be 0.
    std::uint32_t& At(std::uint32_t key);
    // Stores the value for the key, replacing any; the value it held before,
    // or kNone.
    std::uint32_t Exchange(std::uint32_t key, std::uint32_t value);
    void Erase(std::uint32_t key);
    void Clear();
    std::size_t Size() const { return m_used; }

    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

private:
    struct Entry
    {
        std::uint32_t key = 0; // 0: empty
        std::uint32_t value = 0;
    };

    std::size_t Home(std::uint32_t key) const;
    // The entry of the key, or the empty one where it would go.
    std::size_t Position(std::uint32_t key) const;
    // The key's entry, made (valued 0) when missing; null for key 0.
    Entry* Place(std::uint32_t key, bool& made);
    void Grow();

    std::vector<Entry> m_entries;
    std::size_t m_used = 0;
};
