#pragma once
// The order in which waiting queue items are handed out: oldest entry first,
// where an item's age is its place in the all-items list (its sequence
// number), so an item put back to waiting keeps its old place.
//
// Items are kept per domain key (the item's dom_id), each domain a min-heap of
// its waiting items, and the domains are ordered by their oldest item. The
// scheduling filters judge an item by its host (or a coarser domain), the
// clock and their counts, never by anything else of the item, so within one
// search every item of a domain gets the same answer: a held domain is passed
// over as a whole after one question. A search thus costs one question per
// held domain ahead of the first free one, not one per held item.
//
// Leaving the order is lazy: the owner marks an item as no longer waiting and
// its key is dropped when it comes to the front of its domain (isWaiting says
// false). The owner keeps at most one key per item (a key that is still
// queued becomes valid again when the item waits again), so stale keys never
// outnumber the items.
//
// Not thread-safe: the queue calls it under its own lock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class QueueWaitingOrder
{
public:
    // (id, sequence) -> is the item still waiting? false drops the key.
    using IsWaitingFn = std::function<bool(std::uint32_t id, std::uint32_t sequence)>;
    // id -> do the scheduling filters hold the item (and so its domain) back?
    using IsHeldFn = std::function<bool(std::uint32_t id)>;

    void Push(std::uint32_t domain, std::uint32_t sequence, std::uint32_t id);
    // Removes and returns the oldest waiting item of the oldest domain that is
    // not held, or 0 when every domain is held or nothing waits.
    std::uint32_t TakeFirst(const IsWaitingFn& isWaiting, const IsHeldFn& isHeld);
    void Clear();
    // Domains with keys in the order (stale ones included).
    std::size_t DomainCount() const { return m_domains.size(); }

private:
    using Key = std::uint64_t;                  // sequence in the high half, id in the low half
    using Rank = std::pair<Key, std::uint32_t>; // oldest key of a domain, domain

    struct Domain
    {
        std::vector<Key> heap; // min-heap
        Key oldest = 0;        // the key it is ranked by in m_byAge
    };

    static Key MakeKey(std::uint32_t sequence, std::uint32_t id)
    {
        return (static_cast<Key>(sequence) << 32) | id;
    }
    static std::uint32_t IdOf(Key key) { return static_cast<std::uint32_t>(key); }
    static std::uint32_t SequenceOf(Key key) { return static_cast<std::uint32_t>(key >> 32); }

    static void PopTop(Domain& domain);
    // Drops stale keys from the top; false when the domain has none left.
    static bool DropStaleTops(Domain& domain, const IsWaitingFn& isWaiting);
    // After the top changed: the domain leaves the ranking or is ranked anew.
    void Rerank(std::set<Rank>::iterator at, Domain& domain, std::uint32_t domainKey);

    std::unordered_map<std::uint32_t, Domain> m_domains;
    std::set<Rank> m_byAge;
};
