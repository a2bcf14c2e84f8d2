/*
 * Keeps one record per domain key, counting the domain's queued documents until the configured
 * limit is met or SetDomainState stops the domain. Once a domain is stopped, CheckJob refuses its
 * waiting links or lets them in already marked skipped. CountDocument and SetDomainState create
 * records on demand. StopWhenLimitReached is what turns a record from counting to stopped.
 */
#include "filters/CDomainFilter.h"

#include "foundation/GlobalSettings.h"

#include <mutex>

namespace {

// One record per domain seen in a project: room for many from the start.
constexpr std::size_t kDomainBuckets = 100000;

} // namespace

CDomainFilter::CDomainFilter()
{
    m_domains.rehash(kDomainBuckets);
}

bool CDomainFilter::CheckJob(ZK_JOB& job)
{
    std::scoped_lock lock(m_cs);
    const auto found = m_domains.find(job.dom_id);
    // Unknown and still-counting domains pass, and so does any job that is not waiting; its status
    // is left untouched.
    if (found == m_domains.end() || found->second.counting || job.stat != JS_WAITING)
        return true;
    if (!found->second.skip)
        return false;
    // The job is kept, but it enters the queue already failed as skipped.
    job.stat = JS_FAILED;
    job.err = JOB_SKIPPED_THIS_SCAN;
    return true;
}

void CDomainFilter::CountDocument(std::uint32_t domain)
{
    std::scoped_lock lock(m_cs);
    QDF_DOMAIN& record = m_domains[domain];
    if (record.counting)
        ++record.count;
    // A stopped record keeps its count and is still tested: if the limit is in use and reached,
    // the limit's action replaces the skip flag the record had.
    StopWhenLimitReached(record);
}

void CDomainFilter::SetDomainState(std::uint32_t domain, bool skip)
{
    std::scoped_lock lock(m_cs);
    const auto [at, added] = m_domains.try_emplace(domain);
    QDF_DOMAIN& record = at->second;
    // A record already present gets the limit as its count, so the limit test counts it as
    // reached; a new record gets 1. Example: with limit 10, an existing record gets count 10.
    record.count = added ? 1 : m_limit;
    record.counting = false;
    record.skip = skip;
}

void CDomainFilter::Clear()
{
    std::scoped_lock lock(m_cs);
    m_domains.clear();
    m_domains.rehash(kDomainBuckets);
}

void CDomainFilter::LoadSettings()
{
    const int action = theProjectSettings.GetNumber(L"DPD_DocumentLimitAction");
    const int limit = theProjectSettings.GetNumber(L"DPD_DocumentPerDomainLimit");
    // A limit of 0 switches the test off whatever the flag says.
    const bool use = limit != 0 && theProjectSettings.GetBool(L"DPD_UseDocumentPerDomainLimit");
    std::scoped_lock lock(m_cs);
    m_skipAtLimit = action != 0;
    m_limit = static_cast<std::uint32_t>(limit);
    m_use = use;
}

void CDomainFilter::StopWhenLimitReached(QDF_DOMAIN& record) const
{
    if (m_use && record.count >= m_limit) {
        record.counting = false;
        record.skip = m_skipAtLimit;
    }
}
