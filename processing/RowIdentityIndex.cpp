#include "processing/RowIdentityIndex.h"

namespace {

constexpr std::size_t kFirstSize = 64;

} // namespace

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

std::optional<std::uint32_t> RowIdentityIndex::Find(std::string_view identity,
                                                     std::uint32_t hash) const
{
    if (m_slots.empty())
        return std::nullopt;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.positionPlusOne == 0)
            return std::nullopt;
        const std::uint32_t position = slot.positionPlusOne - 1;
        if (slot.hash == hash && m_identityOf(position) == identity)
            return position;
    }
}

void RowIdentityIndex::Insert(std::uint32_t position, std::uint32_t hash)
{
    // Kept at most half full, so probes stay short and always end.
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    Place({position + 1, hash});
    ++m_used;
}

void RowIdentityIndex::Clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_used = 0;
}

void RowIdentityIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.resize(old.empty() ? kFirstSize : old.size() * 2);
    for (const Slot& slot : old) {
        if (slot.positionPlusOne != 0)
            Place(slot);
    }
}

void RowIdentityIndex::Place(Slot slot)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (m_slots[at].positionPlusOne != 0)
        at = (at + 1) & mask;
    m_slots[at] = slot;
}
