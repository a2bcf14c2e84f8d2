#pragma once
// Calls from the core and the download manager into parts of the program that
// are not built yet. Each gives the answer of a missing object that lets
// everything pass, so a run works end to end today; the body becomes the real
// call when that part exists. Any thread.
#include <string>

class CFilterUserAgent;

// Content-type filter: reload its settings at Start. Not built: nothing.
void ReloadContentTypeFilter();

// The global user-agent filter handed to every download, and its settings
// reload. Not built: none, nothing.
CFilterUserAgent* GetUserAgentFilter();
void ReloadUserAgentFilter();
