#pragma once
// The queue's items by domain key (ZK_JOB::dom_id), so that the operations on
// one domain's items (blocking a domain, deleting or rescanning its links)
// touch only that domain's items instead of walking the whole queue.
//
// Each item remembers its slot in its domain's list, so adding and removing
// cost constant time.
//
// Not thread-safe: the queue calls it under its own lock.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class QueueDomainIndex
{
public:
    using Slot = std::uint32_t;
    // Told the new slot of the entry that moved into a removed one's place.
    using MovedFn = std::function<void(std::uint32_t id, Slot slot)>;

    Slot Add(std::uint32_t domain, std::uint32_t id);
    void Remove(std::uint32_t domain, Slot slot, const MovedFn& moved);
    // The domain's ids, in no particular order.
    const std::vector<std::uint32_t>& Ids(std::uint32_t domain) const;
    // Every domain key with items.
    std::vector<std::uint32_t> Domains() const;
    void Clear() { m_domains.clear(); }

private:
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> m_domains;
};
