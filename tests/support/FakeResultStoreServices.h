#pragma once
// Result store services for tests: a small map of queue items that the test
// fills, a record of what the stores asked of the queue, counters for the
// monitor calls and a script filter answering a fixed verdict. Installs
// itself for its lifetime. Safe to call from several threads.
#include "processing/ResultStoreServices.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeResultStoreServices : public ResultStoreServices
{
public:
    struct Marked
    {
        std::uint32_t id;
        int phase;
        bool finished;
        bool redirected;
        bool operator==(const Marked&) const = default;
    };

    FakeResultStoreServices();
    ~FakeResultStoreServices() override;

    // A queue item with that id, URL and host id, holding `added` results.
    void AddPage(std::uint32_t id, const std::wstring& url, std::uint32_t domain, int added = 0);
    void RemovePage(std::uint32_t id);
    ZK_JOB Page(std::uint32_t id) const;

    std::unique_ptr<ZK_JOB> GetItemCopy(std::uint32_t id) override;
    void UpdateItem(const ZK_JOB& copy) override;
    void MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected) override;
    void OnResultAdded() override { ++added; }
    void OnResultRemoved() override { ++removed; }
    ScriptVerdict RunScriptFilter(const std::wstring& script, const ResultFields& fields,
                                  const std::wstring& document, const std::wstring& url) override;
    void OnScriptFilterFailed(const std::wstring& message) override;

    ScriptVerdict verdict;
    std::atomic<int> added{0};
    std::atomic<int> removed{0};
    std::atomic<int> scriptRuns{0};
    std::vector<Marked> Marks() const;
    std::vector<std::wstring> Failures() const;

private:
    mutable std::mutex m_lock;
    std::map<std::uint32_t, ZK_JOB> m_pages;
    std::vector<Marked> m_marks;
    std::vector<std::wstring> m_failures;
};
