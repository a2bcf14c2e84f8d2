#pragma once
// The live requests of the request-rate filter: which job made each, for
// which host, and until when it counts. A request counts while no more than
// its window has passed since it started or was last renewed.
//
// Requests sit in reused slots; each window length keeps its expiry times in
// a plain queue, since with one length they expire in the order they were
// set. A renewed or dropped request leaves a stale entry that is skipped when
// its time comes. So no operation walks the live requests.
//
// Not thread-safe: its owner's lock guards it.
#include "filters/KeyIndex.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class AntiSpamRequests
{
public:
    // A new request of the job for host, counting until now + windowMs.
    void Add(std::uint32_t jobId, std::uint32_t host, std::uint64_t now, std::int64_t windowMs);
    // The job's live requests count again for their windows from now.
    void Renew(std::uint32_t jobId, std::uint64_t now);
    // Drops every request expired at now, telling dropped its host.
    void DropExpired(std::uint64_t now, const std::function<void(std::uint32_t host)>& dropped);
    void Clear();

private:
    struct Slot
    {
        std::uint32_t jobId = 0;
        std::uint32_t host = 0;
        std::uint64_t expiry = 0;
        std::int64_t windowMs = 0;
        std::uint32_t generation = 0; // grows each time the slot is reused
        bool live = false;
        // The job's request before this one.
        std::uint32_t earlier = kNone;
        std::uint32_t earlierGeneration = 0;
    };
    struct ExpiryEntry
    {
        std::uint64_t expiry;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    static constexpr std::uint32_t kNone = KeyIndex::kNone;

    void Schedule(std::uint32_t slot);
    bool IsCurrent(std::uint32_t slot, std::uint32_t generation) const;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    KeyIndex m_latestOfJob;
    std::map<std::int64_t, std::deque<ExpiryEntry>> m_expiries; // by window length
};
