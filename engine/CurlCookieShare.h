#pragma once
// The cookie store that every download shares for the run, as all downloads
// shared the system's store on Windows: one libcurl share handle holding the
// cookies (kept in memory only) and the name-resolution cache, with the locks
// libcurl asks for. Any thread.
#include <curl/curl.h>

// Made on first use and kept until the process ends; null when libcurl could
// not make it (downloads then keep their own cookies).
CURLSH* SharedDownloadCookies();
