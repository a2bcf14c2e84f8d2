#pragma once
// Per domain, at most "ThreadsPerDomain" jobs in work at once (0 read as 1),
// switched by "DLAlgoritm2". A domain is the job's host cut to its last
// labels: "DomainLevel" 0 the whole host, 1 two labels, 2 three, 3 four.
// Before the first load: on, one job per domain of two labels.
//
// Threads: the queue calls it inside its own locks from the core, slot and
// parsing threads; every operation takes this filter's lock, the load too, so
// new settings come in as a whole.
#include "filters/CZelkQueueFilterBase.h"
#include "filters/JobsInWork.h"
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <unordered_map>

class CFilterByDomains : public CZelkQueueFilterBase
{
public:
    CFilterByDomains() = default;
    CFilterByDomains(const CFilterByDomains&) = delete;
    CFilterByDomains& operator=(const CFilterByDomains&) = delete;
    ~CFilterByDomains() = default;

    bool IsJobHeld(const ZK_JOB& job, int& value) override;
    void OnJobStarted(const ZK_JOB& job) override;
    // A second call for the same id changes nothing.
    void OnJobFinished(std::uint32_t jobId) override;
    void Reset() override;
    void LoadSettings() override;

private:
    // The job's domain key; 0 when its URL has no host.
    std::uint32_t DomainOf(const ZK_JOB& job);

    mutable CSectionDebug m_cs{L"CFilterByDomains::m_cs"};
    bool m_enabled = true;
    unsigned m_limit = 1;
    int m_labels = 2;  // 0: the whole host
    JobsInWork m_jobs; // by domain
    // Domain keys by whole-host key (a job's dom_id), so a URL is taken
    // apart once per host rather than at every question.
    std::unordered_map<std::uint32_t, std::uint32_t> m_domainOfHost;
};
