#pragma once
// The servers one start-up update asks, in order. The list is the build's
// (kBuiltinUpdateServers) unless the program key of the user's key tree
// holds "UpdateServers" (one address a line), which replaces it for
// administrators and tests. Only https addresses are taken, and http ones
// whose host is in 127.0.0.0/8; other lines are skipped. UI thread.
#include <string>
#include <string_view>
#include <vector>

// True for an address the update may ask.
bool IsAcceptedUpdateServer(std::wstring_view address);

// The accepted addresses of text (lines; CR LF allowed), each ending in "/",
// without repeats.
std::vector<std::wstring> ParseUpdateServers(std::wstring_view text);

// The servers of this update: "LastGoodServer" first when it is one of the
// listed servers, then the others in list order. Clears "LastGoodServer",
// stores the build's list as "UpdateServers" and saves the settings.
std::vector<std::wstring> BuildUpdateServerList();
