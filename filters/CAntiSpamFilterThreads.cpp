#include "filters/CAntiSpamFilterThreads.h"

#include "foundation/GlobalSettings.h"

#include <mutex>
#include <optional>

bool CAntiSpamFilterThreads::IsJobHeld(const ZK_JOB& job, int& /*value*/)
{
    std::scoped_lock lock(m_cs);
    if (job.url.empty() || m_hostOfJob.Size() == 0)
        return false;
    const auto listed = m_siteLimits.find(job.dom_id);
    const unsigned limit = listed != m_siteLimits.end() ? listed->second : m_defaultLimit;
    if (limit == 0)
        return false;
    const std::uint32_t* count = m_inWork.Find(job.dom_id);
    return count && *count >= limit;
}

void CAntiSpamFilterThreads::OnJobStarted(const ZK_JOB& job)
{
    std::scoped_lock lock(m_cs);
    if (job.url.empty() || job.dom_id == 0)
        return;
    // A job started again without an end in between is still one job.
    if (m_hostOfJob.Insert(job.id, job.dom_id))
        ++m_inWork.At(job.dom_id);
}

void CAntiSpamFilterThreads::OnJobFinished(std::uint32_t jobId)
{
    std::scoped_lock lock(m_cs);
    const std::uint32_t* host = m_hostOfJob.Find(jobId);
    if (!host)
        return;
    const std::uint32_t key = *host;
    std::uint32_t* count = m_inWork.Find(key);
    if (count && --*count == 0)
        m_inWork.Erase(key);
    m_hostOfJob.Erase(jobId);
}

void CAntiSpamFilterThreads::Reset()
{
    std::scoped_lock lock(m_cs);
    m_siteLimits.clear();
    m_inWork.Clear();
    m_hostOfJob.Clear();
}

void CAntiSpamFilterThreads::LoadSettings()
{
    LoadRows(ParseAntiSpamList(theAppSettings.GetString(L"AntiSpamList")));
}

void CAntiSpamFilterThreads::LoadRows(const std::vector<AntiSpamRow>& rows)
{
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
