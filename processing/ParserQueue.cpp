/*
 * Keeps the queue pointer in an atomic, so one thread can set it while others read it.
 */
#include "processing/ParserQueue.h"

#include <atomic>

namespace {

std::atomic<CZelkQueueBase*> g_queue{nullptr};

} // namespace

void SetParserQueue(CZelkQueueBase* queue)
{
    g_queue = queue;
}

CZelkQueueBase* GetParserQueue()
{
    return g_queue;
}
