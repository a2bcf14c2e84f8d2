#pragma once
// The Preferences sheet: every application settings page in a tree, on a
// working copy of theAppSettings. On OK only the keys the pages changed are
// written back into theAppSettings (one operation under its write lock, so
// keys the engine changed meanwhile survive), the settings file is written
// and the engine is asked to apply them; Cancel leaves everything as it was.
// UI thread; runs modally.
class CSettingsSheet;
class wxWindow;

// Where the sheet opens.
enum PREFERENCES_START
{
    kPreferencesGeneral = 0,
    kPreferencesNetwork = 1,
    kPreferencesScheduler = 2
};

// True when the user confirmed the sheet.
bool RunProgramSettings(int kind, wxWindow* parent = nullptr);

// Adds the pages in their order, not yet built; then selects the start page
// of kind (anything but 1 and 2 starts at the first page).
void AddPreferencesPages(CSettingsSheet& sheet, int kind);
