#pragma once
// libcurl's process-wide set-up. curl_global_init is not safe to race with
// other curl calls, so everything that touches libcurl (the URL parser, the
// transports) calls this first; the first call does the work, once, from
// whichever thread comes first, and later calls only read the outcome.

// True when libcurl's global state is ready.
bool EnsureCurlGlobalInit();
