/*
 * The base answers of the queue's scheduling filters: every waiting job is held, and the other
 * events do nothing.
 */
#include "filters/CZelkQueueFilterBase.h"

bool CZelkQueueFilterBase::IsJobHeld(const ZK_JOB& /*job*/, int& /*value*/)
{
    return true;
}

void CZelkQueueFilterBase::OnJobStarted(const ZK_JOB& /*job*/) {}

void CZelkQueueFilterBase::OnJobFinished(std::uint32_t /*jobId*/) {}

void CZelkQueueFilterBase::Reset() {}
