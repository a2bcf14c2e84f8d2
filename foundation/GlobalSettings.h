#pragma once
// The three settings stores that live for the whole run. They are defined
// together in GlobalSettings.cpp, so they are built in this order and torn
// down in the reverse one.
#include "foundation/CZelkSettings.h"

// Values handed from one window to another ("BrowseURL", "AffectedLinks",
// "ErrorDescription"); never saved.
extern CZelkSettings theTransientSettings;
// The application settings, saved per user as "Zelk3/Zelk3_Settings.xml".
extern CZelkSettings theAppSettings;
// The open project's settings.
extern CZelkSettings theProjectSettings;

// The name of the application settings file in the per-user data folder.
inline constexpr wchar_t kAppSettingsFileName[] = L"Zelk3_Settings.xml";

// Merges the application settings file over theAppSettings' current values.
// True when the file was read, false when there is none or it cannot be read.
// A file that exists but cannot be read (damaged, or not a settings document)
// is kept exactly as it is: SaveAppSettings writes nothing for the rest of the
// run, so the user's file is never replaced by defaults. UI thread, at start.
bool LoadAppSettings();

// Writes theAppSettings to the application settings file, creating the
// per-user data folder when missing. A file that cannot be written is left as
// it was; nothing is reported. Any thread.
void SaveAppSettings();
