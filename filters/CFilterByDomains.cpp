/*
 * Caps the number of jobs running at once per domain. OnJobStarted and OnJobFinished keep m_jobs
 * in step with downloads. IsJobHeld holds back a job whose domain already has m_limit running.
 * DomainOf maps a job to its domain key, caching the key by dom_id when a label count is set.
 * Every public method holds m_cs.
 */
#include "filters/CFilterByDomains.h"

#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"

#include <mutex>

bool CFilterByDomains::IsJobHeld(const ZK_JOB& job, int& /*value*/)
{
    std::scoped_lock lock(m_cs);
    if (!m_enabled || job.url.empty() || m_jobs.Empty())
        return false;
    const std::uint32_t domain = DomainOf(job);
    if (domain == 0)
        return false;
    // Example: with limit 2 and two jobs of the domain running, a third is held until one of them
    // finishes.
    return m_jobs.Count(domain) >= m_limit;
}

void CFilterByDomains::OnJobStarted(const ZK_JOB& job)
{
    std::scoped_lock lock(m_cs);
    if (!m_enabled || job.url.empty())
        return;
    // A job started again without an end in between is still one job.
    m_jobs.Start(job.id, DomainOf(job));
}

void CFilterByDomains::OnJobFinished(std::uint32_t jobId)
{
    std::scoped_lock lock(m_cs);
    if (m_enabled)
        m_jobs.Finish(jobId);
}

void CFilterByDomains::Reset()
{
    std::scoped_lock lock(m_cs);
    m_jobs.Clear();
}

void CFilterByDomains::LoadSettings()
{
    const bool enabled = theAppSettings.GetBool(L"DLAlgoritm2");
    const int threads = theAppSettings.GetNumber(L"ThreadsPerDomain");
    const int level = theAppSettings.GetNumber(L"DomainLevel");
    std::scoped_lock lock(m_cs);
    m_enabled = enabled;
    if (!enabled) {
        // Disabling forgets the running jobs; Reset takes m_cs again while it is held here.
        Reset();
        return;
    }
    // A "ThreadsPerDomain" of 0 or less is treated as 1.
    m_limit = threads > 0 ? static_cast<unsigned>(threads) : 1;
    // Level n means n+1 labels, so level 1 gives 2. A level of 0 or less gives 0 labels, and
    // DomainOf then uses the job's own dom_id when it has one.
    const int labels = level > 0 ? level + 1 : 0;
    if (labels != m_labels)
        m_domainOfHost.clear();
    m_labels = labels;
}

std::uint32_t CFilterByDomains::DomainOf(const ZK_JOB& job)
{
    if (m_labels == 0 && job.dom_id != 0)
        return job.dom_id;
    // Without a dom_id there is nothing to cache by, so the key is computed every time.
    if (job.dom_id == 0)
        return GetDomainHash(job.url, m_labels);
    const auto [at, added] = m_domainOfHost.try_emplace(job.dom_id, 0);
    if (added)
        at->second = GetDomainHash(job.url, m_labels);
    return at->second;
}
