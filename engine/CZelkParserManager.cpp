#include "engine/CZelkParserManager.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkProcessThread.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"

#include <algorithm>
#include <chrono>
#include <utility>

CZelkParserManager::CZelkParserManager(CreateKey key, CZelkMainCore& owner, CZelkQueueBase& queue)
    : CZelkEventsManager(key), m_owner(owner), m_queue(queue)
{
}

void CZelkParserManager::LoadSettings()
{
    // The replacement, pre-processing and keyword rules and the script sites
    // are not built yet: nothing to reload.
}

void CZelkParserManager::SetThreadLimit(int limit)
{
    {
        std::scoped_lock lock(csPM);
        m_limit = limit;
    }
    WakeWaiters();
}

int CZelkParserManager::GetThreadLimit() const
{
    return m_limit;
}

void CZelkParserManager::StopAll()
{
    {
        std::scoped_lock lock(csPM);
        for (CZelkProcessThread* worker : m_workers)
            worker->Stop();
        m_workers.clear();
        m_active = 0;
    }
    WakeWaiters();
}

int CZelkParserManager::SubmitDocument(std::uint32_t id, const std::wstring& text,
                                       std::int32_t codePage, HRESULT& hr)
{
    const std::uint32_t resultStatus = theZelkStatus.GetResultStatus();
    const bool addLinks = (resultStatus & CZelkStatus::RS_NO_NEW_LINKS) == 0;
    const bool addResults = (resultStatus & 1) == 0;
    hr = S_OK;
    if (id == 0)
        return kSubmitRefused;
    if (text.empty())
        return kSubmitAccepted;

    int answer = kSubmitAccepted;
    {
        std::scoped_lock lock(csPM);
        if (m_closed)
            return kSubmitRefused;
        if (m_active >= m_limit)
            return kSubmitBusy;
        std::unique_ptr<ZK_JOB> copy;
        if (!m_queue.GetItemCopy(id, copy) || !copy)
            return kSubmitAccepted; // the item is gone: nothing to parse it for
        m_queue.SetItemParsePending(id, true);

        CZelkProcessThread* worker =
            HandToOwnThread(Create<CZelkProcessThread>(*this));
        if (!worker) {
            answer = kSubmitRefused;
        } else {
            {
                std::scoped_lock waitLock(m_waitLock);
                ++m_alive;
            }
            m_workers.push_back(worker);
            m_active = static_cast<int>(m_workers.size());
            if (!worker->BeginParsing(id, text, addLinks, addResults, codePage)) {
                // Out of memory for the event: the worker is told to go.
                worker->RaiseEvent(CZelkProcessThread::kEventDelete, 0);
                m_workers.pop_back();
                m_active = static_cast<int>(m_workers.size());
                answer = kSubmitRefused;
            }
        }
    }
    if (answer != kSubmitAccepted)
        m_queue.SetItemParsePending(id, false);
    return answer;
}

void CZelkParserManager::WaitForFreeWorker(const std::function<bool()>& giveUp)
{
    std::unique_lock lock(m_waitLock);
    // The slices only guard against a give-up reason that nobody announces.
    while (m_active >= m_limit && !giveUp())
        m_changed.wait_for(lock, std::chrono::milliseconds(500));
}

bool CZelkParserManager::OnWorkerDone(CZelkProcessThread* worker, std::unique_ptr<ZK_JOB> copy)
{
    {
        std::scoped_lock lock(csPM);
        const auto it = std::find(m_workers.begin(), m_workers.end(), worker);
        if (it != m_workers.end())
            m_workers.erase(it);
        m_active = static_cast<int>(m_workers.size());
    }
    WakeWaiters();
    return m_owner.OnParsingComplete(std::move(copy));
}

void CZelkParserManager::OnWorkerGone()
{
    std::scoped_lock lock(m_waitLock);
    --m_alive;
    m_changed.notify_all(); // under the lock: the manager may go once it is released
}

void CZelkParserManager::WakeWaiters()
{
    std::scoped_lock lock(m_waitLock);
    m_changed.notify_all();
}

bool CZelkParserManager::OnEvent(std::uint32_t type, std::int32_t /*value*/)
{
    if (type == kEventStopAll)
        StopAll();
    return true;
}

void CZelkParserManager::Close()
{
    {
        std::scoped_lock lock(csPM);
        m_closed = true;
    }
    StopAll();
    std::unique_lock lock(m_waitLock);
    m_changed.wait(lock, [this] { return m_alive == 0; });
}

void CZelkParserManager::Release()
{
    Close();
    CZelkEventsManager::Release();
}
