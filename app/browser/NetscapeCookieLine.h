#pragma once
// One cookie of the browser view (WebKit's SoupCookie) as a line of a
// Netscape cookie file, the form the downloads' cookie store reads:
// domain ("#HttpOnly_" before it for an HttpOnly cookie), "TRUE" when a
// leading "." lets subdomains have it, path, "TRUE" when secure, expiry in
// seconds since 1970 (0 for a session cookie), name, value; tab-separated.
// Empty for a cookie the line cannot carry: no domain or name, or a field
// holding a tab or a line break. Any thread.
#include <string>

typedef struct _SoupCookie SoupCookie;

std::string NetscapeCookieLine(SoupCookie* cookie);
