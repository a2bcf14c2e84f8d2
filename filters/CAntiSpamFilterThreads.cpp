/*
 * Counts the jobs in work per host and holds a job while its host has reached its thread limit.
 * The limit comes from the per-site map or, for unlisted hosts, from the default. OnJobStarted and
 * OnJobFinished keep the counts current. LoadRows parses the rows outside the lock and then swaps
 * in the new limits. Every operation takes m_cs for its whole length.
 */
#include "filters/CAntiSpamFilterThreads.h"

#include "foundation/GlobalSettings.h"

#include <mutex>
#include <optional>

bool CAntiSpamFilterThreads::IsJobHeld(const ZK_JOB& job, int& /*value*/)
{
    std::scoped_lock lock(m_cs);
    // A job with an empty URL is never held. With no jobs in work, no host can be at its limit, so
    // the lookup is skipped.
    if (job.url.empty() || m_jobs.Empty())
        return false;
    const auto listed = m_siteLimits.find(job.dom_id);
    const unsigned limit = listed != m_siteLimits.end() ? listed->second : m_defaultLimit;
    // A limit of 0 means the host is unlimited.
    if (limit == 0)
        return false;
    // For example, with a limit of 2 and two jobs of that host in work, a third is held until one
    // of them finishes.
    return m_jobs.Count(job.dom_id) >= limit;
}

void CAntiSpamFilterThreads::OnJobStarted(const ZK_JOB& job)
{
    // Only jobs with a URL are counted, which are the same jobs IsJobHeld can hold.
    std::scoped_lock lock(m_cs);
    // A job started again without an end in between is still one job.
    if (!job.url.empty())
        m_jobs.Start(job.id, job.dom_id);
}

void CAntiSpamFilterThreads::OnJobFinished(std::uint32_t jobId)
{
    std::scoped_lock lock(m_cs);
    m_jobs.Finish(jobId);
}

void CAntiSpamFilterThreads::Reset()
{
    std::scoped_lock lock(m_cs);
    // m_defaultLimit is left untouched, so a reset keeps the last loaded default.
    m_siteLimits.clear();
    m_jobs.Clear();
}

void CAntiSpamFilterThreads::LoadSettings()
{
    LoadRows(ParseAntiSpamList(theAppSettings.GetString(L"AntiSpamList")));
}

void CAntiSpamFilterThreads::LoadRows(const std::vector<AntiSpamRow>& rows)
{
    // A later row for the same host overrides an earlier one, and the last default row wins.
    std::unordered_map<std::uint32_t, unsigned> limits;
    std::optional<unsigned> defaultLimit;
    for (const AntiSpamRow& row : rows) {
        if (row.isDefault)
            defaultLimit = row.threadLimit;
        else
            limits[row.hostKey] = row.threadLimit;
    }
    std::scoped_lock lock(m_cs);
    m_siteLimits = std::move(limits);
    // A list without a default row keeps the default it had.
    m_defaultLimit = defaultLimit.value_or(m_defaultLimit);
}
