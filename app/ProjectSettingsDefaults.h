#pragma once
// The project store's defaults and the last-project file
// ("Zelk3/Zelk3_LastProject.xml"), which keeps the settings of the most
// recent new project so the next one starts from them. UI thread.

inline constexpr wchar_t kLastProjectFileName[] = L"Zelk3_LastProject.xml";

// Registers the new-project defaults in theProjectSettings, makes them the
// current values and merges the last-project file over them when there is a
// readable one. Once at start, after the application defaults.
void RegisterProjectDefaults();

// Writes theProjectSettings to the last-project file with an empty
// "ProjectFileName": the file never names a project, while the store keeps
// its name.
void SaveLastProjectSettings();
