#include "engine/PendingCoreCalls.h"

void ReloadContentTypeFilter() {}

CFilterUserAgent* GetUserAgentFilter()
{
    return nullptr;
}

void ReloadUserAgentFilter() {}

BANDWIDTH_LIMIT* GetMainBandwidthLimit()
{
    return nullptr;
}

void ReloadBandwidthSchedule() {}

void MonitorDownloadStarted(int /*slot*/, const std::wstring& /*url*/) {}

void MonitorDownloadFinished(int /*slot*/) {}

void ResetThreadMonitor() {}
