/*
 * Wraps a queue whose filters read their time from m_now. It records the id of each added URL and
 * a copy of each handed-out item, so items can be finished by URL.
 */
#include "tests/support/FilteredQueue.h"

#include "engine/QueueFilters.h"

FilteredQueue::FilteredQueue()
    : m_queue(std::make_unique<CZelkQueueBase>(
          std::make_unique<QueueFilters>([this] { return m_now; })))
{
}

void FilteredQueue::Add(const std::wstring& url)
{
    auto job = std::make_unique<ZK_JOB>();
    job->url = url;
    m_ids[url] = m_queue->AddItem(job, 0);
}

void FilteredQueue::AddAll(const std::vector<std::wstring>& urls)
{
    for (const std::wstring& url : urls)
        Add(url);
}

std::wstring FilteredQueue::HandOut()
{
    std::unique_ptr<ZK_JOB> job;
    // An empty URL means the queue has nothing available, and HandOutAll stops there.
    if (!m_queue->GetNextAvailableItem(job))
        return {};
    m_copies[job->url] = *job;
    return job->url;
}

std::vector<std::wstring> FilteredQueue::HandOutAll()
{
    std::vector<std::wstring> urls;
    for (std::wstring url = HandOut(); !url.empty(); url = HandOut())
        urls.push_back(url);
    return urls;
}

void FilteredQueue::FinishDownload(const std::wstring& url)
{
    m_queue->MarkItemStatus(m_ids.at(url), CZelkQueueBase::kPhaseDownload, true, false);
}

void FilteredQueue::FinishParse(const std::wstring& url)
{
    m_queue->MarkItemStatus(m_ids.at(url), CZelkQueueBase::kPhaseParse, true, false);
}
