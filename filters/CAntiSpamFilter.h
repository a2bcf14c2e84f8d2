#pragma once
// Per host, at most a number of requests within a time window ("AntiSpamList",
// switched by "UseAntispam"), and through its CAntiSpamFilterThreads at most a
// number of jobs in work. A job start is one request; the request counts until
// more than its host's window has passed since it started or since its job
// last ended a phase. A host whose live requests reach its limit holds its
// waiting jobs; they go at the first search for work after enough requests
// expired. Hosts are told apart by the job's dom_id; a job without one is
// never held nor counted.
//
// Threads: the queue calls it inside its own locks from the core, slot and
// parsing threads; every operation takes this filter's lock for its whole
// length and, inside it, the thread limits' lock.
#include "filters/AntiSpamRequests.h"
#include "filters/CAntiSpamFilterThreads.h"
#include "filters/CZelkQueueFilterBase.h"
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

class CAntiSpamFilter : public CZelkQueueFilterBase
{
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<std::uint64_t()>;
    static std::uint64_t SteadyMilliseconds();

    explicit CAntiSpamFilter(Clock clock = SteadyMilliseconds);
    CAntiSpamFilter(const CAntiSpamFilter&) = delete;
    CAntiSpamFilter& operator=(const CAntiSpamFilter&) = delete;
    ~CAntiSpamFilter() = default;

    bool IsJobHeld(const ZK_JOB& job, int& value) override;
    void OnJobStarted(const ZK_JOB& job) override;
    void OnJobFinished(std::uint32_t jobId) override;
    // Forgets every request and host, and the thread limits' jobs.
    void Reset() override;
    // Reads "AntiSpamList" and "UseAntispam"; the new settings replace the
    // old ones as a whole. Requests already counted keep their windows.
    void LoadSettings() override;
    void ClearSiteSettings();

private:
    struct SiteSettings
    {
        std::int64_t windowMs = 20000;
        std::int64_t requestLimit = 15;
    };
    struct Host
    {
        int count = 0; // live requests
        SiteSettings settings;
    };

    void DropExpired(std::uint64_t now);

    Clock m_clock;
    mutable CSectionDebug m_cs{L"CAntiSpamFilter::m_cASF"};
    bool m_enabled = false;
    SiteSettings m_default;
    std::unordered_map<std::uint32_t, SiteSettings> m_sites;
    std::unordered_map<std::uint32_t, Host> m_hosts;
    AntiSpamRequests m_requests;
    CAntiSpamFilterThreads m_threads;
};
