#pragma once
// The result stores' services in a running program: the pages of their rows
// are the items of the engine's link queue. Results are counted in the
// monitor hub, as the base does; scripts reach the queue and the core
// (QueueScriptActions), and a failing script filter stops the run.
//
// Threads: as ResultStoreServices; the queue takes its own locks. The queue
// outlives these services, which outlive their installation.
#include "engine/QueueScriptActions.h"
#include "processing/ResultStoreServices.h"

class CZelkQueueBase;

class QueueStoreServices : public ResultStoreServices
{
public:
    explicit QueueStoreServices(CZelkQueueBase& queue) : m_queue(queue), m_scriptActions(queue) {}

    std::unique_ptr<ZK_JOB> GetItemCopy(std::uint32_t id) override;
    void UpdateItem(const ZK_JOB& copy) override;
    void MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected) override;

    ScriptActions& GetScriptActions() override { return m_scriptActions; }
    // The run stops (command 331) and the message shows as the base's.
    void OnScriptFilterFailed(const std::wstring& message) override;

private:
    CZelkQueueBase& m_queue;
    QueueScriptActions m_scriptActions;
};
