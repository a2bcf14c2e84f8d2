/*
 * Forwards each script action to the queue or the core; a link counts as added when the queue's
 * AddItem answers nonzero.
 */
#include "engine/QueueScriptActions.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "filters/BLOCK_REASON.h"

bool QueueScriptActions::AddLinkToQueue(std::unique_ptr<ZK_JOB>& item)
{
    return m_queue.AddItem(item, 0) != 0;
}

void QueueScriptActions::AddDomainToIgnoreList(const std::wstring& url)
{
    m_queue.AddDomainToIgnoreList(url, kReasonApplication);
}

void QueueScriptActions::DoCommand(std::uint32_t commandId)
{
    // Does nothing when there is no core instance.
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->DoCommand(commandId);
}
