/*
 * Keeps row identity texts end to end in one realloc-grown buffer of 32-bit units and indexes them
 * with a linear-probing slot array whose size is a power of two. Append writes a length unit and
 * the text's bytes at the buffer's end, then places a slot holding the hash and that first unit
 * plus one. Contains probes from hash & mask until it finds an empty slot or a matching hash and
 * text. KeepIf compacts the texts in row order, then PlaceAll rebuilds every slot by hashing each
 * kept text again. m_count is both the row count and the number of filled slots.
 */
#include "processing/RowIdentityIndex.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The buffer's first capacity in units and the slot count of a new table; it must be a power of
// two for the probe masks to work.
constexpr std::size_t kFirstSize = 64;
constexpr std::size_t kUnit = sizeof(std::uint32_t);
// A slot names a text by its first unit + 1 in 32 bits.
constexpr std::size_t kMaxUnits = std::numeric_limits<std::uint32_t>::max() - 1;

// Rounds up to whole units: 5 bytes give (5 + 3) / 4 = 2 units, and 0 bytes give 0.
std::size_t UnitsFor(std::size_t bytes)
{
    return (bytes + kUnit - 1) / kUnit;
}

} // namespace

// PlaceAll recomputes hashes here while Contains and Append take them from the caller, so a
// caller's hash must be this function's result or rebuilt slots land elsewhere.
std::uint32_t RowIdentityIndex::Hash(std::string_view identity)
{
    // FNV-1a: spreads short texts well, and is the same on every run.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : identity) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// unit must be the start of a text, which slots and row-order walks give. A 5-byte text at unit 10
// has its bytes in units 11 and 12, and next becomes 13.
std::string_view RowIdentityIndex::TextAt(std::size_t unit, std::size_t* next) const
{
    const std::uint32_t* texts = m_texts.get();
    const std::size_t length = texts[unit];
    if (next)
        *next = unit + 1 + UnitsFor(length);
    return {reinterpret_cast<const char*>(texts + unit + 1), length};
}

// With no single removal, no slot inside a probe run is ever emptied, so the first empty slot
// proves the text absent. Checking the stored hash first skips reading the text on most
// collisions.
bool RowIdentityIndex::Contains(std::string_view identity, std::uint32_t hash) const
{
    if (m_slots.empty())
        return false;
    const std::size_t mask = m_slots.size() - 1;
    // For example, hash 0x1234 in 64 slots starts at 0x34 = 52 and wraps from 63 to 0.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.textPlusOne == 0)
            return false;
        if (slot.hash == hash && TextAt(slot.textPlusOne - 1) == identity)
            return true;
    }
}

// Duplicates are not looked for here: an identity appended twice gets two texts and two slots.
void RowIdentityIndex::Append(std::string_view identity, std::uint32_t hash)
{
    const std::size_t unit = m_textUnits;
    const std::size_t units = 1 + UnitsFor(identity.size());
    // The length must fit its 32-bit unit, and the text's end must stay within kMaxUnits so unit +
    // 1 fits textPlusOne. Writing the test as kMaxUnits - unit keeps unit + units from
    // overflowing.
    if (identity.size() > std::numeric_limits<std::uint32_t>::max() || units > kMaxUnits - unit)
        throw std::bad_alloc();
    // Kept at most half full, so probes stay short and always end.
    if ((m_count + 1) * 2 > m_slots.size())
        Grow();
    // ResizeTexts zeroes the new units, so the padding after a text whose length is not a multiple
    // of 4 is zero.
    ResizeTexts(unit + units);
    std::uint32_t* texts = m_texts.get();
    texts[unit] = static_cast<std::uint32_t>(identity.size());
    if (!identity.empty())
        std::memcpy(texts + unit + 1, identity.data(), identity.size());
    // Storing unit + 1 lets a text at unit 0 be told apart from an empty slot, whose textPlusOne
    // is 0.
    Place({hash, static_cast<std::uint32_t>(unit + 1)});
    ++m_count;
}

// keep is indexed by append order, and rows past keep.size() are dropped. For rows of 2, 3 and 2
// units with keep {true, false, true}, units 0-1 stay, units 5-6 move to 2-3, and m_textUnits
// becomes 4.
void RowIdentityIndex::KeepIf(const std::vector<bool>& keep)
{
    // Texts move only towards the front, so the buffer compacts in place.
    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t kept = 0;
    for (std::size_t row = 0; row < m_count; ++row) {
        std::size_t next = 0;
        TextAt(read, &next);
        if (row < keep.size() && keep[row]) {
            // memmove because source and target may overlap; a text always moves as whole units,
            // its length and padding together.
            if (write != read)
                std::memmove(m_texts.get() + write, m_texts.get() + read, (next - read) * kUnit);
            write += next - read;
            ++kept;
        }
        read = next;
    }
    m_textUnits = write;
    m_count = kept;
    // The old slots name pre-compaction units, so all of them are rebuilt.
    PlaceAll();
}

void RowIdentityIndex::Clear()
{
    m_texts.reset();
    m_textUnits = 0;
    m_textCapacity = 0;
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_count = 0;
}

// Frees with the C allocator to match the realloc in ResizeTexts.
void RowIdentityIndex::FreeUnits::operator()(std::uint32_t* units) const
{
    std::free(units);
}

void RowIdentityIndex::ResizeTexts(std::size_t units)
{
    if (units > m_textCapacity) {
        // Capacity at least doubles, so appends copy amortised constant bytes; for example, a
        // capacity of 64 that needs 70 becomes 128.
        const std::size_t capacity = std::max({units, m_textCapacity * 2, kFirstSize});
        void* grown = std::realloc(m_texts.get(), capacity * kUnit);
        if (!grown)
            throw std::bad_alloc();
        static_cast<void>(m_texts.release()); // realloc took it over
        m_texts.reset(static_cast<std::uint32_t*>(grown));
        m_textCapacity = capacity;
    }
    if (units > m_textUnits)
        std::memset(m_texts.get() + m_textUnits, 0, (units - m_textUnits) * kUnit);
    m_textUnits = units;
}

// Doubles the slot count (64 on first use) and re-places each filled slot by its stored hash,
// without rereading any text.
void RowIdentityIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.resize(old.empty() ? kFirstSize : old.size() * 2);
    for (const Slot& slot : old) {
        if (slot.textPlusOne != 0)
            Place(slot);
    }
}

void RowIdentityIndex::PlaceAll()
{
    // The smallest power-of-two multiple of 64 that is at least twice m_count: 100 rows give 256
    // slots, and no rows still give 64.
    std::size_t size = kFirstSize;
    while (m_count * 2 > size)
        size *= 2;
    m_slots.assign(size, Slot{});
    for (std::size_t unit = 0, row = 0; row < m_count; ++row) {
        std::size_t next = 0;
        const std::string_view text = TextAt(unit, &next);
        Place({Hash(text), static_cast<std::uint32_t>(unit + 1)});
        unit = next;
    }
}

// Takes the first empty slot from the home position. The half-full rule guarantees one exists.
void RowIdentityIndex::Place(Slot slot)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (m_slots[at].textPlusOne != 0)
        at = (at + 1) & mask;
    m_slots[at] = slot;
}
