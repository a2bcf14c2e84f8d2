#pragma once
// Queue filters for queue tests: answers what the test scripted (rules by
// URL, ignored and blocked hosts, held domains) and records what the queue
// told it. Safe to call from several threads.
#include "engine/QueueFilters.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ScriptedQueueFilters : public QueueFilters
{
public:
    // The domain key of a host, as the queue computes it for a URL.
    static std::uint32_t DomainOf(const std::wstring& host);

    bool IsBlockedUrl(const std::wstring& url) override;
    bool IsIgnoredUrl(const std::wstring& url) override;
    int CheckQueueLinkRule(const std::wstring& url) override;
    void SetDomainState(std::uint32_t domain, int state) override;
    bool AddToIgnoreList(const std::wstring& url, std::uint32_t domain, int reasons) override;
    bool AddToBlockList(const std::wstring& url, std::uint32_t domain, int reasons) override;
    bool IsHeld(const ZK_JOB& job, int& value) override;
    void OnJobStarted(const ZK_JOB& job) override;

    void SetRule(const std::wstring& url, int rule);
    void Ignore(const std::wstring& host);
    void Block(const std::wstring& host);
    void Hold(const std::wstring& host, bool held);

    // What the queue asked and told, so far.
    int RuleQuestions() const { return Read(m_ruleQuestions); }
    int HeldQuestions() const { return Read(m_heldQuestions); }
    std::vector<std::pair<std::uint32_t, int>> DomainStates() const { return Read(m_domainStates); }
    std::vector<std::uint32_t> IgnoreListAdds() const { return Read(m_ignoreAdds); }
    std::vector<std::uint32_t> BlockListAdds() const { return Read(m_blockAdds); }
    std::vector<std::uint32_t> Started() const { return Read(m_started); }

private:
    template <class T> T Read(const T& value) const
    {
        std::scoped_lock lock(m_lock);
        return value;
    }
    bool HostListed(const std::set<std::uint32_t>& hosts, const std::wstring& url) const;

    mutable std::mutex m_lock;
    std::map<std::wstring, int> m_rules;
    std::set<std::uint32_t> m_ignored, m_blocked, m_held;
    int m_ruleQuestions = 0;
    int m_heldQuestions = 0;
    std::vector<std::pair<std::uint32_t, int>> m_domainStates;
    std::vector<std::uint32_t> m_ignoreAdds, m_blockAdds, m_started;
};
