#include "engine/PendingProjectCalls.h"

std::wstring GetUsaStateCode(const std::wstring& /*stateName*/)
{
    return {};
}

std::wstring BuildSearchStartUrl(int /*engineId*/, const std::wstring& /*phrase*/)
{
    return {};
}

void ReloadResultsLimit() {}
