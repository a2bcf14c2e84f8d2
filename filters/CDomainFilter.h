#pragma once
// The per-domain document limit of the link queue: counts the links queued
// per domain (by ZK_JOB::dom_id) and, once a domain has reached the project's
// limit or a queue-link rule has stopped it, refuses its further links or
// lets them in already marked as skipped.
//
// A domain's record lives until the queue is cleared; reloading the settings
// keeps the records, so a domain stopped earlier stays stopped.
//
// Threads: called from every thread that adds links (parsing workers, the
// download manager for redirects, the script host, the UI thread), and its
// settings reloaded on the core thread at the start of a run. Every
// operation, the reload included, holds "CDomainFilter::m_cs" for its whole
// run; nothing else is taken under it.
#include "engine/ZK_JOB.h"
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <unordered_map>

class CDomainFilter
{
public:
    CDomainFilter();
    CDomainFilter(const CDomainFilter&) = delete;
    CDomainFilter& operator=(const CDomainFilter&) = delete;

    // True lets the link on. A link of a stopped domain whose status is still
    // waiting is refused, or marked skipped when the domain's further links
    // are to be kept as skipped.
    bool CheckJob(ZK_JOB& job);
    // One more link of the domain was queued.
    void CountDocument(std::uint32_t domain);
    // Stops the domain at once; skip: its further links are queued skipped
    // rather than refused. The limit's own action takes over when the limit
    // is in use and reached.
    void SetDomainState(std::uint32_t domain, bool skip);
    // Forgets every domain.
    void Clear();
    // "DPD_UseDocumentPerDomainLimit", "DPD_DocumentPerDomainLimit" (0 turns
    // the limit off) and "DPD_DocumentLimitAction" (0 refuse, else skip).
    void LoadSettings();

private:
    struct QDF_DOMAIN
    {
        std::uint32_t count = 0;
        bool counting = true; // still below its limit
        bool skip = false;    // once stopped: further links queued skipped
    };

    // Callers hold m_cs.
    void StopWhenLimitReached(QDF_DOMAIN& record) const;

    CSectionDebug m_cs{L"CDomainFilter::m_cs"};
    std::unordered_map<std::uint32_t, QDF_DOMAIN> m_domains;
    bool m_use = false;
    bool m_skipAtLimit = false;
    std::uint32_t m_limit = 10;
};
