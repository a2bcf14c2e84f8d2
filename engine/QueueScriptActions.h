#pragma once
// Scripts' actions in a running program: links go to the link queue as
// waiting items, domains to its ignore list for scripts' reason, and run
// commands to the core, which hands them to the main window.
//
// Threads: as ScriptActions; the queue and the core take their own locks.
// The queue outlives this object.
#include "processing/scripting/ScriptActions.h"

class CZelkQueueBase;

class QueueScriptActions : public ScriptActions
{
public:
    explicit QueueScriptActions(CZelkQueueBase& queue) : m_queue(queue) {}

    bool AddLinkToQueue(std::unique_ptr<ZK_JOB>& item) override;
    void AddDomainToIgnoreList(const std::wstring& url) override;
    void DoCommand(std::uint32_t commandId) override;

private:
    CZelkQueueBase& m_queue;
};
