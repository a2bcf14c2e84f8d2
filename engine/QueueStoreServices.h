#pragma once
// The result stores' services in a running program: the pages of their rows
// are the items of the engine's link queue. Results are counted in the
// monitor hub, as the base does; the script filter is not built yet and keeps
// the base's answer (every result passes).
//
// Threads: as ResultStoreServices; the queue takes its own locks. The queue
// outlives these services, which outlive their installation.
#include "processing/ResultStoreServices.h"

class CZelkQueueBase;

class QueueStoreServices : public ResultStoreServices
{
public:
    explicit QueueStoreServices(CZelkQueueBase& queue) : m_queue(queue) {}

    std::unique_ptr<ZK_JOB> GetItemCopy(std::uint32_t id) override;
    void UpdateItem(const ZK_JOB& copy) override;
    void MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected) override;

private:
    CZelkQueueBase& m_queue;
};
