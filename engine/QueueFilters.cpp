/*
 * Gives the queue one object that forwards each question to the filter that owns it. Adding to a
 * list and storing that list's text as a project setting are serialized under one lock. CheckLink
 * fills in a missing domain key, then asks the document limit, file types, depth and black list in
 * that order, and stops at the first refusal. IsHeld asks the request rate first and the
 * threads-per-domain filter second. Reload makes every owned filter read its settings again.
 */
#include "engine/QueueFilters.h"

#include "filters/BLOCK_REASON.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"

// Only the request-rate filter takes the clock, so a test can drive its request windows with its
// own time.
QueueFilters::QueueFilters(CAntiSpamFilter::Clock clock) : m_requestRate(std::move(clock)) {}

bool QueueFilters::IsBlockedUrl(const std::wstring& url)
{
    return m_blockList.ContainsUrl(url);
}

bool QueueFilters::IsIgnoredUrl(const std::wstring& url)
{
    return m_ignoreList.ContainsUrl(url);
}

int QueueFilters::CheckQueueLinkRule(const std::wstring& url)
{
    return m_linkRules.Check(url);
}

void QueueFilters::SetDomainState(std::uint32_t domain, int state)
{
    // The filter takes a bool: any nonzero state counts as 1, so further links are queued skipped.
    m_documentLimit.SetDomainState(domain, state != 0);
}

void QueueFilters::CountDocument(std::uint32_t domain)
{
    m_documentLimit.CountDocument(domain);
}

bool QueueFilters::AddToIgnoreList(const std::wstring& url, std::uint32_t domain, int reasons)
{
    return AddToList(m_ignoreList, url, domain, reasons);
}

bool QueueFilters::AddToBlockList(const std::wstring& url, std::uint32_t domain, int reasons)
{
    return AddToList(m_blockList, url, domain, reasons);
}

bool QueueFilters::AddToList(CDomainIgnoreFilter& list, const std::wstring& url,
                             std::uint32_t domain, int reasons)
{
    // The lock spans both the add and the store, so an older list text can never overwrite a newer
    // one that already holds both entries.
    std::scoped_lock lock(m_listWrite);
    // When the list refuses the entry (its key is already there), no setting is written.
    if (!list.AddJobDomain(url, domain, reasons))
        return false;
    std::wstring text;
    // Only the part of the list selected by kProjectReasons goes into the setting.
    list.Format(text, kProjectReasons);
    theProjectSettings.SetString(list.GetName(), text);
    return true;
}

bool QueueFilters::CheckLink(const ZK_JOB* parent, ZK_JOB& link)
{
    // Links found on a search page arrive without their domain key.
    if (link.dom_id == 0)
        link.dom_id = GetDomainHash(link.url, 0);
    // && short-circuits, so a link the document limit refuses is never shown to the later filters.
    return m_documentLimit.CheckJob(link) && m_fileTypes.AcceptJob(link) &&
           m_depthLimit.AcceptLink(parent, link) && m_blackList.AcceptJob(link);
}

bool QueueFilters::IsHeld(const ZK_JOB& job, int& value)
{
    // Each filter gets a fresh copy of value. A request-rate hold returns without writing it back,
    // so with value 5 the caller still sees 5. Only a threads-per-domain hold writes its answer
    // back.
    int passed = value;
    if (m_requestRate.IsJobHeld(job, passed))
        return true;
    // The request-rate filter may have changed passed even when it did not hold the job.
    passed = value;
    if (!m_threadsPerDomain.IsJobHeld(job, passed))
        return false;
    value = passed;
    return true;
}

void QueueFilters::OnJobStarted(const ZK_JOB& job)
{
    m_threadsPerDomain.OnJobStarted(job);
    m_requestRate.OnJobStarted(job);
}

void QueueFilters::OnJobFinished(std::uint32_t id)
{
    m_threadsPerDomain.OnJobFinished(id);
    m_requestRate.OnJobFinished(id);
}

void QueueFilters::Reset()
{
    // The lists, rules, depth limits, file types, black list and proxies keep their state.
    m_documentLimit.Clear();
    m_requestRate.Reset();
    m_threadsPerDomain.Reset();
}

void QueueFilters::Reload()
{
    m_depthLimit.LoadSettings();
    m_documentLimit.LoadSettings();
    m_ignoreList.LoadSettings();
    m_blockList.LoadSettings();
    m_linkRules.LoadSettings();
    m_requestRate.LoadSettings();
    m_threadsPerDomain.LoadSettings();
    m_fileTypes.LoadSettings();
    m_blackList.LoadSettings();
    m_proxies.LoadSettings();
}

std::wstring QueueFilters::ProxyString(int index)
{
    return m_proxies.GetProxy(index);
}

int QueueFilters::AssignProxy()
{
    return m_proxies.AssignProxyIndex();
}
