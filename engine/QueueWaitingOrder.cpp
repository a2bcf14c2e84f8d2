/*
 * Keeps a min-heap of keys for each domain and a set that ranks domains by their oldest key. Push,
 * TakeFirst and Rerank keep that rank equal to each domain's recorded oldest. TakeFirst walks the
 * ranking from the oldest domain, dropping stale keys lazily and skipping held domains whole.
 */
#include "engine/QueueWaitingOrder.h"

#include <algorithm>
#include <functional>

void QueueWaitingOrder::Push(std::uint32_t domainKey, std::uint32_t sequence, std::uint32_t id)
{
    // Example: sequence 3 and id 9 give key 3 * 2^32 + 9, so keys order by sequence first, then by
    // id.
    const Key key = MakeKey(sequence, id);
    Domain& domain = m_domains[domainKey];
    const bool wasEmpty = domain.heap.empty();
    domain.heap.push_back(key);
    // std::greater turns the standard max-heap into a min-heap.
    std::push_heap(domain.heap.begin(), domain.heap.end(), std::greater<>());
    if (wasEmpty) {
        domain.oldest = key;
        m_byAge.emplace(key, domainKey);
    } else if (key < domain.oldest) {
        // A key older than the domain's recorded oldest moves the domain's rank to that key.
        m_byAge.erase(Rank(domain.oldest, domainKey));
        domain.oldest = key;
        m_byAge.emplace(key, domainKey);
    }
}

std::uint32_t QueueWaitingOrder::TakeFirst(const IsWaitingFn& isWaiting, const IsHeldFn& isHeld)
{
    auto at = m_byAge.begin();
    while (at != m_byAge.end()) {
        const Rank rank = *at;
        Domain& domain = m_domains[rank.second];
        if (!DropStaleTops(domain, isWaiting) || domain.heap.front() != rank.first) {
            // Its oldest key went stale: rank the domain by its new oldest,
            // which lies later, and go on with whatever comes next.
            Rerank(at, domain, rank.second);
            // The iterator at is invalid after Rerank; upper_bound resumes just past the old rank,
            // so the domain is met again at its later place.
            at = m_byAge.upper_bound(rank);
            continue;
        }
        const Key top = domain.heap.front();
        if (isHeld(IdOf(top))) {
            ++at;
            continue;
        }
        PopTop(domain);
        Rerank(at, domain, rank.second);
        return IdOf(top);
    }
    return 0;
}

void QueueWaitingOrder::Clear()
{
    m_domains.clear();
    m_byAge.clear();
}

void QueueWaitingOrder::PopTop(Domain& domain)
{
    std::pop_heap(domain.heap.begin(), domain.heap.end(), std::greater<>());
    domain.heap.pop_back();
}

bool QueueWaitingOrder::DropStaleTops(Domain& domain, const IsWaitingFn& isWaiting)
{
    while (!domain.heap.empty()) {
        const Key top = domain.heap.front();
        if (isWaiting(IdOf(top), SequenceOf(top)))
            return true;
        PopTop(domain);
    }
    return false;
}

void QueueWaitingOrder::Rerank(std::set<Rank>::iterator at, Domain& domain, std::uint32_t domainKey)
{
    m_byAge.erase(at);
    if (domain.heap.empty()) {
        m_domains.erase(domainKey);
        return;
    }
    domain.oldest = domain.heap.front();
    m_byAge.emplace(domain.oldest, domainKey);
}
