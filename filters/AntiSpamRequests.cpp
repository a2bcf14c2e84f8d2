/*
 * Keeps live requests in recycled slots, linking each job's requests from newest to oldest through
 * earlier. Expiry times are queued per window length. Add and Renew append queue entries.
 * DropExpired pops due entries, skips those whose slot was reused or renewed, and reports each
 * freed request's host.
 */
#include "filters/AntiSpamRequests.h"

void AntiSpamRequests::Add(std::uint32_t jobId, std::uint32_t host, std::uint64_t now,
                           std::int64_t windowMs)
{
    std::uint32_t slot = 0;
    if (m_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    Slot& request = m_slots[slot];
    request.jobId = jobId;
    request.host = host;
    request.windowMs = windowMs;
    request.expiry = now + static_cast<std::uint64_t>(windowMs);
    // The new generation turns every queue entry and earlier link that named the slot's former
    // request stale.
    ++request.generation;
    request.live = true;
    // The job's former latest request becomes this one's earlier link. Its generation is recorded
    // so the link goes stale once that slot is reused.
    request.earlier = m_latestOfJob.Exchange(jobId, slot);
    request.earlierGeneration = request.earlier == kNone ? 0 : m_slots[request.earlier].generation;
    Schedule(slot);
}

void AntiSpamRequests::Renew(std::uint32_t jobId, std::uint64_t now)
{
    // A job's requests expire oldest first, so its chain of live requests
    // ends at the first one gone.
    const std::uint32_t* latest = m_latestOfJob.Find(jobId);
    if (!latest)
        return;
    std::uint32_t slot = *latest;
    std::uint32_t generation = m_slots[slot].generation;
    while (slot != kNone && IsCurrent(slot, generation)) {
        Slot& request = m_slots[slot];
        request.expiry = now + static_cast<std::uint64_t>(request.windowMs);
        Schedule(slot);
        slot = request.earlier;
        generation = request.earlierGeneration;
    }
}

void AntiSpamRequests::DropExpired(std::uint64_t now,
                                   const std::function<void(std::uint32_t host)>& dropped)
{
    for (auto& [window, entries] : m_expiries) {
        while (!entries.empty() && entries.front().expiry < now) {
            const ExpiryEntry entry = entries.front();
            entries.pop_front();
            // A renewed request has a newer entry with a later expiry, so this entry's time no
            // longer matches the slot's.
            if (!IsCurrent(entry.slot, entry.generation) ||
                m_slots[entry.slot].expiry != entry.expiry)
                continue; // renewed since, or gone
            Slot& request = m_slots[entry.slot];
            request.live = false;
            m_freeSlots.push_back(entry.slot);
            const std::uint32_t* latest = m_latestOfJob.Find(request.jobId);
            // The job's index entry is erased only while it still names this slot; a newer request
            // of the job keeps it.
            if (latest && *latest == entry.slot)
                m_latestOfJob.Erase(request.jobId);
            dropped(request.host);
        }
    }
}

void AntiSpamRequests::Clear()
{
    m_slots.clear();
    m_freeSlots.clear();
    m_latestOfJob.Clear();
    m_expiries.clear();
}

void AntiSpamRequests::Schedule(std::uint32_t slot)
{
    const Slot& request = m_slots[slot];
    m_expiries[request.windowMs].push_back(ExpiryEntry{request.expiry, slot, request.generation});
}

bool AntiSpamRequests::IsCurrent(std::uint32_t slot, std::uint32_t generation) const
{
    return slot < m_slots.size() && m_slots[slot].live && m_slots[slot].generation == generation;
}
