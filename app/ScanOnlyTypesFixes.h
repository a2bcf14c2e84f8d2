#pragma once
// The one-time additions to the scanned file types. UI thread, once at start,
// after the saved settings are read.
#include <string>
#include <string_view>

// Appends " " + extension to types unless the text holds extension anywhere
// (also inside a longer extension); true when it appended.
bool AddScanOnlyType(std::wstring& types, std::wstring_view extension);

// Upgrades a stored "ScanOnlyTypes" that is exactly the older default (whose
// "htm?" left ".htm" pages out) to today's default once per user (flag
// "HtmFix"); a list of the user's own is kept. Then gives "ScanOnlyTypes"
// the extensions "cgi" and "cfm" once per user: each is
// added when its flag in the program key ("CGIFix", "CFMFix") is missing or 0,
// and the flag is set then, so a user who removes one later keeps it removed.
// The settings file gets the change with the next save.
void ApplyScanOnlyTypesFixes();
