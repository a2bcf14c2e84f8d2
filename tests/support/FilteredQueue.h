#pragma once
// A link queue on the real queue filters with a clock the test moves, for
// tests of scheduling through the queue's hand-out. Set theAppSettings, then
// call Reload (a run's start). Items are named by URL.
#include "engine/CZelkQueueBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FilteredQueue
{
public:
    FilteredQueue();

    void Reload() { m_queue->ReloadFilters(); }
    void Add(const std::wstring& url);
    void AddAll(const std::vector<std::wstring>& urls);
    // The URL handed out next, or empty when nothing may start now.
    std::wstring HandOut();
    // Everything handed out until nothing more may start, in order.
    std::vector<std::wstring> HandOutAll();
    // Ends a phase of a handed-out item as a download would.
    void FinishDownload(const std::wstring& url);
    void FinishParse(const std::wstring& url);
    void AdvanceMs(std::uint64_t ms) { m_now += ms; }

    CZelkQueueBase& Queue() { return *m_queue; }
    // The last copy handed out under that URL.
    const ZK_JOB& Copy(const std::wstring& url) { return m_copies.at(url); }

private:
    std::uint64_t m_now = 1000000;
    std::unique_ptr<CZelkQueueBase> m_queue;
    std::map<std::wstring, std::uint32_t> m_ids;
    std::map<std::wstring, ZK_JOB> m_copies;
};
