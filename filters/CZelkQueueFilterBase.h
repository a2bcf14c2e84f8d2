#pragma once
// Base of the queue's scheduling filters, which decide whether a waiting job
// may start now and count the jobs in work. The queue holds them as members
// and destroys them with itself (hence no deletion through this base).
//
// Threads: called by the queue from any engine thread inside the queue's
// locks; a filter guards its state with its own CSectionDebug, taken after
// the queue's locks.
#include "engine/ZK_JOB.h"

#include <cstdint>

class CZelkQueueFilterBase
{
public:
    // True keeps the waiting job back; value is handed on from the queue
    // through every filter asked. Base: held.
    virtual bool IsJobHeld(const ZK_JOB& job, int& value);
    // The job goes into work. Base: nothing.
    virtual void OnJobStarted(const ZK_JOB& job);
    // A phase of the job ended (download, then parsing): may come twice for
    // the same id. Base: nothing.
    virtual void OnJobFinished(std::uint32_t jobId);
    // The queue was cleared. Base: nothing.
    virtual void Reset();
    // Reads the filter's keys from the settings stores at the start of a run.
    virtual void LoadSettings() = 0;

protected:
    CZelkQueueFilterBase() = default;
    CZelkQueueFilterBase(const CZelkQueueFilterBase&) = default;
    CZelkQueueFilterBase& operator=(const CZelkQueueFilterBase&) = default;
    ~CZelkQueueFilterBase() = default;
};
