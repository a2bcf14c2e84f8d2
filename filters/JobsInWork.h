#pragma once
// Jobs in work counted per key (a host or a domain): the key each job was
// counted under and how many jobs each key has. The request-rate filter's
// thread limits and the per-domain filter count with it.
//
// Not thread-safe: its owner's lock guards it.
#include "filters/KeyIndex.h"

#include <cstdint>

class JobsInWork
{
public:
    // Counts the job under key unless it is counted already (false then).
    // Job id 0 and key 0 are never counted.
    bool Start(std::uint32_t jobId, std::uint32_t key);
    // Uncounts the job; one not counted changes nothing.
    void Finish(std::uint32_t jobId);
    std::uint32_t Count(std::uint32_t key);
    bool Empty() const { return m_keyOfJob.Size() == 0; }
    void Clear();

private:
    KeyIndex m_keyOfJob;
    KeyIndex m_jobsOfKey;
};
