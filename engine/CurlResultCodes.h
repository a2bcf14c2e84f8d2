#pragma once
// libcurl's result of a transfer as the download code the engine knows: the
// one table of that mapping. Any thread.
#include "platform/Types.h"

#include <curl/curl.h>

// stopCode is the code set before the transfer was stopped on purpose (a
// refused content type, the size limit, the idle time-out), or 0; it answers
// for a transfer that a callback ended. Results with no code of their own are
// E_FAIL.
HRESULT DownloadCodeFromCurl(CURLcode code, HRESULT stopCode);
