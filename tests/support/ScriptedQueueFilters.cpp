/*
 * Implements the scripted queue filters. Every query, report and setter takes the one mutex.
 * Scripted answers live in a URL-to-rule map and three sets of domain keys. Each call the queue
 * makes either reads those or appends to a log that the test reads back.
 */
#include "tests/support/ScriptedQueueFilters.h"

#include "foundation/DomainHash.h"

std::uint32_t ScriptedQueueFilters::DomainOf(const std::wstring& host)
{
    return GetDomainHash(L"http://" + host + L"/", 0);
}

bool ScriptedQueueFilters::HostListed(const std::set<std::uint32_t>& hosts,
                                      const std::wstring& url) const
{
    return hosts.contains(GetDomainHash(url, 0));
}

bool ScriptedQueueFilters::IsBlockedUrl(const std::wstring& url)
{
    std::scoped_lock lock(m_lock);
    return HostListed(m_blocked, url);
}

bool ScriptedQueueFilters::IsIgnoredUrl(const std::wstring& url)
{
    std::scoped_lock lock(m_lock);
    return HostListed(m_ignored, url);
}

int ScriptedQueueFilters::CheckQueueLinkRule(const std::wstring& url)
{
    std::scoped_lock lock(m_lock);
    ++m_ruleQuestions;
    // Rules match on the exact URL string, and the question is counted whether or not one is
    // found; an unscripted URL answers kRuleNone.
    const auto found = m_rules.find(url);
    return found == m_rules.end() ? kRuleNone : found->second;
}

void ScriptedQueueFilters::SetDomainState(std::uint32_t domain, int state)
{
    std::scoped_lock lock(m_lock);
    m_domainStates.emplace_back(domain, state);
}

bool ScriptedQueueFilters::AddToIgnoreList(const std::wstring& /*url*/, std::uint32_t domain,
                                           int /*reasons*/)
{
    std::scoped_lock lock(m_lock);
    m_ignoreAdds.push_back(domain);
    // Every add is logged, repeats included, but the answer is false when the domain was already
    // listed: two adds of one domain log twice and answer true, then false.
    return m_ignored.insert(domain).second;
}

bool ScriptedQueueFilters::AddToBlockList(const std::wstring& /*url*/, std::uint32_t domain,
                                          int /*reasons*/)
{
    std::scoped_lock lock(m_lock);
    m_blockAdds.push_back(domain);
    return m_blocked.insert(domain).second;
}

bool ScriptedQueueFilters::IsHeld(const ZK_JOB& job, int& /*value*/)
{
    std::scoped_lock lock(m_lock);
    ++m_heldQuestions;
    // value is never written; whether a job is held depends only on its dom_id.
    return m_held.contains(job.dom_id);
}

void ScriptedQueueFilters::OnJobStarted(const ZK_JOB& job)
{
    std::scoped_lock lock(m_lock);
    m_started.push_back(job.id);
}

void ScriptedQueueFilters::SetRule(const std::wstring& url, int rule)
{
    std::scoped_lock lock(m_lock);
    m_rules[url] = rule;
}

void ScriptedQueueFilters::Ignore(const std::wstring& host)
{
    std::scoped_lock lock(m_lock);
    // Setting a list from the test is not logged; only adds made by the queue show in
    // IgnoreListAdds and BlockListAdds.
    m_ignored.insert(DomainOf(host));
}

void ScriptedQueueFilters::Block(const std::wstring& host)
{
    std::scoped_lock lock(m_lock);
    m_blocked.insert(DomainOf(host));
}

void ScriptedQueueFilters::Hold(const std::wstring& host, bool held)
{
    std::scoped_lock lock(m_lock);
    // Releasing a host that is not held leaves the set unchanged.
    if (held)
        m_held.insert(DomainOf(host));
    else
        m_held.erase(DomainOf(host));
}
