#pragma once
// The cookie store that every download shares for the run, as all downloads
// shared the system's store on Windows: one libcurl share handle holding the
// cookies (kept in memory only) and the name-resolution cache, with the locks
// libcurl asks for. Any thread.
#include <curl/curl.h>

#include <string>
#include <vector>

// Made on first use and kept until the process ends; null when libcurl could
// not make it (downloads then keep their own cookies).
CURLSH* SharedDownloadCookies();

// Adds cookies given as lines of a Netscape cookie file (a login made in the
// browser view is handed over this way); a line the store cannot read is
// passed over.
void AddSharedDownloadCookies(const std::vector<std::string>& netscapeLines);
// Forgets every shared cookie: no login outlives its project.
void EmptySharedDownloadCookies();
// The shared cookies as Netscape lines, in the store's order.
std::vector<std::string> SharedDownloadCookieLines();
