#include "filters/CFilterByDomains.h"

#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"

#include <mutex>

bool CFilterByDomains::IsJobHeld(const ZK_JOB& job, int& /*value*/)
{
    std::scoped_lock lock(m_cs);
    if (!m_enabled || job.url.empty() || m_domainOfJob.Size() == 0)
        return false;
    const std::uint32_t domain = DomainOf(job);
    if (domain == 0)
        return false;
    const std::uint32_t* count = m_inWork.Find(domain);
    return count && *count >= m_limit;
}

void CFilterByDomains::OnJobStarted(const ZK_JOB& job)
{
    std::scoped_lock lock(m_cs);
    if (!m_enabled || job.url.empty())
        return;
    const std::uint32_t domain = DomainOf(job);
    // A job started again without an end in between is still one job.
    if (domain != 0 && m_domainOfJob.Insert(job.id, domain))
        ++m_inWork.At(domain);
}

void CFilterByDomains::OnJobFinished(std::uint32_t jobId)
{
    std::scoped_lock lock(m_cs);
    const std::uint32_t* domain = m_domainOfJob.Find(jobId);
    if (!m_enabled || !domain)
        return;
    const std::uint32_t key = *domain;
    std::uint32_t* count = m_inWork.Find(key);
    if (count && --*count == 0)
        m_inWork.Erase(key);
    m_domainOfJob.Erase(jobId);
}

void CFilterByDomains::Reset()
{
    std::scoped_lock lock(m_cs);
    m_inWork.Clear();
    m_domainOfJob.Clear();
}

void CFilterByDomains::LoadSettings()
{
    const bool enabled = theAppSettings.GetBool(L"DLAlgoritm2");
    const int threads = theAppSettings.GetNumber(L"ThreadsPerDomain");
    const int level = theAppSettings.GetNumber(L"DomainLevel");
    std::scoped_lock lock(m_cs);
    m_enabled = enabled;
    if (!enabled) {
        Reset();
        return;
    }
    m_limit = threads > 0 ? static_cast<unsigned>(threads) : 1;
    const int labels = level > 0 ? level + 1 : 0;
    if (labels != m_labels)
        m_domainOfHost.clear();
    m_labels = labels;
}

std::uint32_t CFilterByDomains::DomainOf(const ZK_JOB& job)
{
    if (m_labels == 0 && job.dom_id != 0)
        return job.dom_id;
    if (job.dom_id == 0)
        return GetDomainHash(job.url, m_labels);
    const auto [at, added] = m_domainOfHost.try_emplace(job.dom_id, 0);
    if (added)
        at->second = GetDomainHash(job.url, m_labels);
    return at->second;
}
