/*
 * Holds a job back while its host has used up its request limit within the window, or while the
 * thread limits hold it. Each start counts a request for the job's host in m_requests. Expiries,
 * pruned on each call, decrement the host count and erase the host at zero. Every method takes
 * m_cs before touching member state.
 */
#include "filters/CAntiSpamFilter.h"

#include "filters/AntiSpamList.h"
#include "foundation/GlobalSettings.h"

#include <chrono>
#include <mutex>
#include <vector>

std::uint64_t CAntiSpamFilter::SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CAntiSpamFilter::CAntiSpamFilter(Clock clock) : m_clock(std::move(clock)) {}

bool CAntiSpamFilter::IsJobHeld(const ZK_JOB& job, int& value)
{
    std::scoped_lock lock(m_cs);
    // A disabled filter, or a job without a host key, is never held.
    if (!m_enabled || job.dom_id == 0)
        return false;
    if (m_threads.IsJobHeld(job, value))
        return true;
    DropExpired(m_clock());
    const auto host = m_hosts.find(job.dom_id);
    return host != m_hosts.end() && host->second.count >= host->second.settings.requestLimit;
}

void CAntiSpamFilter::OnJobStarted(const ZK_JOB& job)
{
    std::scoped_lock lock(m_cs);
    // Starts are counted even while the filter is disabled, so the counts are current once it is
    // turned on.
    if (job.dom_id == 0)
        return;
    const std::uint64_t now = m_clock();
    DropExpired(now);
    auto [host, added] = m_hosts.try_emplace(job.dom_id);
    if (added) {
        const auto site = m_sites.find(job.dom_id);
        // A host takes its settings when it is first counted. A later LoadSettings reaches it only
        // after its count falls to zero and the entry is erased.
        host->second.settings = site != m_sites.end() ? site->second : m_default;
    }
    ++host->second.count;
    m_requests.Add(job.id, job.dom_id, now, host->second.settings.windowMs);
    m_threads.OnJobStarted(job);
}

void CAntiSpamFilter::OnJobFinished(std::uint32_t jobId)
{
    std::scoped_lock lock(m_cs);
    const std::uint64_t now = m_clock();
    DropExpired(now);
    // The window runs again from the end of the phase.
    m_requests.Renew(jobId, now);
    m_threads.OnJobFinished(jobId);
}

void CAntiSpamFilter::Reset()
{
    std::scoped_lock lock(m_cs);
    m_hosts.clear();
    m_requests.Clear();
    m_threads.Reset();
}

void CAntiSpamFilter::LoadSettings()
{
    const std::vector<AntiSpamRow> rows =
        ParseAntiSpamList(theAppSettings.GetString(L"AntiSpamList"));
    const bool enabled = theAppSettings.GetBool(L"UseAntispam");
    std::unordered_map<std::uint32_t, SiteSettings> sites;
    std::scoped_lock lock(m_cs);
    // The rows are parsed before the lock is taken, so the lock covers only building and swapping
    // in the new tables.
    SiteSettings byDefault = m_default; // kept when the list has no default row
    for (const AntiSpamRow& row : rows) {
        const SiteSettings settings{row.windowMs, row.requestLimit};
        if (row.isDefault)
            byDefault = settings;
        else
            sites[row.hostKey] = settings;
    }
    m_sites = std::move(sites);
    m_default = byDefault;
    m_enabled = enabled;
    m_threads.LoadRows(rows);
}

void CAntiSpamFilter::ClearSiteSettings()
{
    std::scoped_lock lock(m_cs);
    m_sites.clear();
}

void CAntiSpamFilter::DropExpired(std::uint64_t now)
{
    m_requests.DropExpired(now, [this](std::uint32_t hostKey) {
        const auto host = m_hosts.find(hostKey);
        // A count falling to zero erases the host together with its settings snapshot.
        if (host != m_hosts.end() && --host->second.count <= 0)
            m_hosts.erase(host);
    });
}
