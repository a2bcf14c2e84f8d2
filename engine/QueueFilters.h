#pragma once
// The filters the link queue consults: the block and ignore lists, the
// queue-link rules, the per-domain document limit, the link filters (file
// types, depth, black list), the scheduling filters (request rate, threads
// per domain) and the proxy list. Each call sits where the queue needs that
// filter's answer; this class owns the filters and answers for all of them.
//
// A test derives from it to give other answers.
//
// Threads: called by the queue from any engine thread, mostly while it holds
// its own locks (csQueue, m_cUnproc); each filter takes only its own lock and
// never calls back into the queue.
#include "engine/ZK_JOB.h"
#include "filters/CAntiSpamFilter.h"
#include "filters/CBlackListFilter.h"
#include "filters/CDeepLimitFilter.h"
#include "filters/CDomainFilter.h"
#include "filters/CDomainIgnoreFilter.h"
#include "filters/CFileTypeFilter.h"
#include "filters/CFilterByDomains.h"
#include "filters/CProxyFilter.h"
#include "filters/CQueueLinksFilter.h"
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <string>

class QueueFilters
{
public:
    // Answers of the queue-link rules for a found link.
    enum LinkRule : int
    {
        kRuleRefuse = 0,         // the link is not added
        kRuleSkip = 1,           // added as skipped
        kRuleSkipStopDomain = 2, // the domain's document limit stops it; then as 1
        kRuleSkipHoldDomain = 3, // the domain's document state becomes 1; skipped; then as 4
        kRuleIgnoreDomain = 4,   // the domain goes on the ignore list
        kRuleAccept = 5,
        kRuleBlockDomain = 6, // the domain goes on the block list
        kRuleNone = 7,
    };

    // clock: the request windows' time, in milliseconds.
    explicit QueueFilters(CAntiSpamFilter::Clock clock = CAntiSpamFilter::SteadyMilliseconds);
    QueueFilters(const QueueFilters&) = delete;
    QueueFilters& operator=(const QueueFilters&) = delete;
    virtual ~QueueFilters() = default;

    // Block list ("BlockDomains"): is the URL's domain on it?
    virtual bool IsBlockedUrl(const std::wstring& url);
    // Ignore list ("IgnoreDomains"): is the URL's domain on it?
    virtual bool IsIgnoredUrl(const std::wstring& url);
    // The queue-link rules' answer for a found link's URL.
    virtual int CheckQueueLinkRule(const std::wstring& url);

    // Per-domain document limit: stops a domain at once; state is 1 when its
    // further links are to be queued skipped, 0 when they are refused.
    virtual void SetDomainState(std::uint32_t domain, int state);
    // Per-domain document limit: one more document of the domain.
    virtual void CountDocument(std::uint32_t domain);

    // Puts the URL's whole host on the ignore (block) list with the reasons
    // when the domain key is not on it yet (domain 0: the key of the URL's
    // host; a search page is never listed), and stores the list's project
    // part as the project setting "IgnoreDomains" ("BlockDomains"). True when
    // it was added; the caller then applies the list to the waiting items.
    virtual bool AddToIgnoreList(const std::wstring& url, std::uint32_t domain, int reasons);
    virtual bool AddToBlockList(const std::wstring& url, std::uint32_t domain, int reasons);

    // May a link found on parent's page be offered to the queue? The document
    // limit may mark the link skipped; a link without a domain key gets it
    // here. parent may be null. Then the file types, the depth limits and the
    // black list.
    virtual bool CheckLink(const ZK_JOB* parent, ZK_JOB& link);

    // Scheduling filters: the request windows per host (with their thread
    // limits), then the jobs in work per domain. value is handed through and
    // may be written back.
    virtual bool IsHeld(const ZK_JOB& job, int& value);
    virtual void OnJobStarted(const ZK_JOB& job);
    // A phase of the job ended; may come twice for one id.
    virtual void OnJobFinished(std::uint32_t id);

    // The queue was cleared: scheduling filters forget their jobs, the
    // document limit its domains. The lists and rules stay.
    virtual void Reset();
    // Every filter reads its settings again (the start of a run).
    virtual void Reload();

    // The proxy text of a proxy-list index; empty for -1.
    virtual std::wstring ProxyString(int index);
    // The proxy index for an item being handed out (ZK_JOB::proxy_index).
    virtual int AssignProxy();

private:
    bool AddToList(CDomainIgnoreFilter& list, const std::wstring& url, std::uint32_t domain,
                          int reasons);

    CDeepLimitFilter m_depthLimit;
    CDomainFilter m_documentLimit;
    CDomainIgnoreFilter m_ignoreList{L"IgnoreDomains"};
    CDomainIgnoreFilter m_blockList{L"BlockDomains"};
    // Held from adding an entry until the list's text is stored, so two
    // adders never store their texts in the wrong order.
    CSectionDebug m_listWrite{L"QueueFilters::m_listWrite"};
    CQueueLinksFilter m_linkRules;
    CAntiSpamFilter m_requestRate;
    CFilterByDomains m_threadsPerDomain;
    CFileTypeFilter m_fileTypes;
    CBlackListFilter m_blackList;
    CProxyFilter m_proxies;
};
