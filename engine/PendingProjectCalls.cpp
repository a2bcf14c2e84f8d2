#include "engine/PendingProjectCalls.h"

#include "engine/CDebugMonitor.h"

std::wstring GetUsaStateCode(const std::wstring& /*stateName*/)
{
    return {};
}

std::wstring BuildSearchStartUrl(int /*engineId*/, const std::wstring& /*phrase*/)
{
    return {};
}

void ReloadResultsLimit()
{
    TheDebugMonitor().ReloadResultsLimit();
}

bool LoadBatchQueue(CZelkQueueBase& /*queue*/, const ExcludeBatchSource& /*source*/)
{
    return false;
}
