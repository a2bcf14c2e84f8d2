#pragma once
// The result stores' services in a running program: the pages of their rows
// are the items of the engine's link queue. The monitor hub's result counter
// and the script filter are not built yet and keep the base's answers
// (nothing counted, every result passes).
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
