#pragma once
// Calls from the core and the download manager into the download filters:
// the global content-type and user-agent filters. Any thread.
#include <string>

class CFilterUserAgent;

// Content-type filter: reload its settings at Start.
void ReloadContentTypeFilter();

// The global user-agent filter handed to every download, and its settings
// reload.
CFilterUserAgent* GetUserAgentFilter();
void ReloadUserAgentFilter();
