#pragma once
// Backup and Restore of the settings: a ".zelkp" archive holding
// "LastProject_Settings.xml" (the project settings) and "Zelk3_Settings.xml"
// (the application settings). A backup is written through a temporary file.
// A restore checks both parts before it changes anything, and takes over
// only keys the program registers defaults for, never the update servers or
// the one-off fix flags: a backup from elsewhere cannot redirect updates.
// UI thread.
#include <string>

class CZELK3_Window;
class CZelkSettings;

void BackupSettings(CZELK3_Window& window);
void RestoreSettings(CZELK3_Window& window);

// The document's importable items go into target; false (nothing changed)
// when it does not parse.
bool ImportSettings(const std::wstring& document, CZelkSettings& target);
