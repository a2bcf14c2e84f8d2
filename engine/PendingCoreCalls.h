#pragma once
// Calls from the core and the download manager into parts of the program that
// are not built yet. Each gives the answer of a missing object that lets
// everything pass, so a run works end to end today; the body becomes the real
// call when that part exists. Any thread.
#include <string>

class BANDWIDTH_LIMIT;
class CFilterUserAgent;

// Content-type filter: reload its settings at Start. Not built: nothing.
void ReloadContentTypeFilter();

// The global user-agent filter handed to every download, and its settings
// reload. Not built: none, nothing.
CFilterUserAgent* GetUserAgentFilter();
void ReloadUserAgentFilter();

// The main window's bandwidth limiter and its schedule. Not built: none,
// nothing.
BANDWIDTH_LIMIT* GetMainBandwidthLimit();
void ReloadBandwidthSchedule();

// The monitor hub: downloads started and finished per slot, and the reset
// at the start of a run. Not built: nothing.
void MonitorDownloadStarted(int slot, const std::wstring& url);
void MonitorDownloadFinished(int slot);
void ResetThreadMonitor();

