#pragma once
// The defaults of the application settings (theAppSettings) and the one-time
// additions to the scanned file types. UI thread, once at start, before any
// window exists and before any engine thread reads a setting.
#include <string>
#include <string_view>

// Registers every application default in its order, then makes the current
// values a copy of them (ResetToDefaults). The saved file is laid over them
// afterwards (LoadAppSettings).
void RegisterAppDefaults();

// The default of "MIMEAllowed": one letter per entry of the MIME-type table,
// "Y" for the text types and the few application types the program reads.
std::wstring DefaultMimeAllowed();

// Appends " " + extension to types unless the text holds extension anywhere
// (also inside a longer extension); true when it appended.
bool AddScanOnlyType(std::wstring& types, std::wstring_view extension);

// Gives "ScanOnlyTypes" the extensions "cgi" and "cfm" once per user: each is
// added when its flag in the program key ("CGIFix", "CFMFix") is missing or 0,
// and the flag is set then, so a user who removes one later keeps it removed.
// The settings file gets the change with the next save.
void ApplyScanOnlyTypesFixes();
