/*
 * Keeps one vector of item ids per domain key. Add returns the id's position in it; Remove fills
 * the gap with the last id and reports that id's new slot through the callback, so the caller can
 * update the moved item's stored slot.
 */
#include "engine/QueueDomainIndex.h"

QueueDomainIndex::Slot QueueDomainIndex::Add(std::uint32_t domain, std::uint32_t id)
{
    std::vector<std::uint32_t>& ids = m_domains[domain];
    ids.push_back(id);
    return static_cast<Slot>(ids.size() - 1);
}

void QueueDomainIndex::Remove(std::uint32_t domain, Slot slot, const MovedFn& moved)
{
    const auto found = m_domains.find(domain);
    // An unknown domain, or a slot past the end, is ignored without calling moved.
    if (found == m_domains.end() || slot >= found->second.size())
        return;
    std::vector<std::uint32_t>& ids = found->second;
    // The last entry fills the hole.
    if (slot + 1 != ids.size()) {
        ids[slot] = ids.back();
        moved(ids[slot], slot);
    }
    ids.pop_back();
    // Empty domains are erased, so Domains lists only keys that still have items.
    if (ids.empty())
        m_domains.erase(found);
}

const std::vector<std::uint32_t>& QueueDomainIndex::Ids(std::uint32_t domain) const
{
    static const std::vector<std::uint32_t> kNone;
    const auto found = m_domains.find(domain);
    return found == m_domains.end() ? kNone : found->second;
}

std::vector<std::uint32_t> QueueDomainIndex::Domains() const
{
    std::vector<std::uint32_t> domains;
    domains.reserve(m_domains.size());
    for (const auto& [domain, ids] : m_domains)
        domains.push_back(domain);
    return domains;
}
