/*
 * Passes item reads, updates and status marks straight to the queue, and stops the run before the
 * base handles a failed script filter's message.
 */
#include "engine/QueueStoreServices.h"

#include "engine/CZelkQueueBase.h"

std::unique_ptr<ZK_JOB> QueueStoreServices::GetItemCopy(std::uint32_t id)
{
    std::unique_ptr<ZK_JOB> copy;
    // A failed lookup answers null rather than whatever the copy holds.
    if (!m_queue.GetItemCopy(id, copy))
        copy.reset();
    return copy;
}

void QueueStoreServices::UpdateItem(const ZK_JOB& copy)
{
    m_queue.UpdateItem(copy);
}

void QueueStoreServices::MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected)
{
    m_queue.MarkItemStatus(id, phase, finished, redirected);
}

void QueueStoreServices::OnScriptFilterFailed(const std::wstring& message)
{
    constexpr std::uint32_t kCommandStop = 331;
    m_scriptActions.DoCommand(kCommandStop);
    ResultStoreServices::OnScriptFilterFailed(message);
}
