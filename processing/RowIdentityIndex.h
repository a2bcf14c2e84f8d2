#pragma once
// The identity texts of a table's rows, in row order, with an open-addressing
// hash table (linear probing) over them, so whether an identity is held is
// answered without scanning.
//
// The texts lie end to end in one buffer (each a 4-byte length and its bytes,
// padded to 4 bytes), and a slot (8 bytes, the table kept at most half full)
// holds a text's hash and place: a look-up reads the slot and the text and
// nothing else. Most results a crawl finds are repeats, and each repeat is
// such a look-up under the store's lock; reaching the text through the row
// and the row's own allocation cost two more cache misses.
//
// There is no single removal: KeepIf compacts the texts and rebuilds the
// table, so removing any number of rows costs one walk.
//
// Not thread-safe: the owning table's caller holds the store's lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class RowIdentityIndex
{
public:
    static std::uint32_t Hash(std::string_view identity);

    // hash is Hash(identity), which a caller may sum before taking its lock.
    bool Contains(std::string_view identity, std::uint32_t hash) const;
    // The identity of the next row; the caller makes sure it is not held yet.
    // std::bad_alloc when the texts would outgrow the 16 GiB a slot can reach.
    void Append(std::string_view identity, std::uint32_t hash);
    // Keeps the identities of the rows whose flag is set (one flag per row,
    // in order), dropping the others.
    void KeepIf(const std::vector<bool>& keep);
    void Clear();

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t textPlusOne = 0; // the text's first unit + 1; 0: empty
    };

    // The text whose length is at unit; next receives the unit after it.
    std::string_view TextAt(std::size_t unit, std::size_t* next = nullptr) const;
    void Grow();
    void Place(Slot slot);
    void PlaceAll();

    // Sets the number of units; new ones are zero. The buffer grows by
    // realloc, which moves a large one by remapping its pages rather than
    // copying it, so growing never holds two copies of the texts at once.
    void ResizeTexts(std::size_t units);

    struct FreeUnits
    {
        void operator()(std::uint32_t* units) const;
    };
    std::unique_ptr<std::uint32_t, FreeUnits> m_texts; // lengths and bytes, in 4-byte units
    std::size_t m_textUnits = 0;
    std::size_t m_textCapacity = 0;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
