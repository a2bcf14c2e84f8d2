/*
 * Prepares the project settings at start and writes the last-project file with the project's name
 * blanked only for the duration of the write.
 */
#include "app/ProjectSettingsDefaults.h"

#include "app/ProjectSecrets.h"
#include "engine/NewProjectDefaults.h"
#include "foundation/GlobalSettings.h"

void RegisterProjectDefaults()
{
    RegisterNewProjectDefaults();
    KeepProjectSecretsInDesktopStore();
    theProjectSettings.LoadUserFile(kLastProjectFileName);
}

void SaveLastProjectSettings()
{
    const std::wstring projectFileName = theProjectSettings.GetString(L"ProjectFileName");
    theProjectSettings.SetString(L"ProjectFileName", L"");
    theProjectSettings.SaveUserFile(kLastProjectFileName);
    theProjectSettings.SetString(L"ProjectFileName", projectFileName);
}
