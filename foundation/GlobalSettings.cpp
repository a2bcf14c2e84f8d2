#include "foundation/GlobalSettings.h"

#include "foundation/TextCodec.h"
#include "foundation/UserFolders.h"

#include <atomic>
#include <sys/stat.h>

// Keep these three together and in this order: the order of construction
// within one file is the order of definition.
CZelkSettings theTransientSettings;
CZelkSettings theAppSettings;
CZelkSettings theProjectSettings;

namespace {
// Set when the settings file at start could not be read; then it is kept.
std::atomic<bool> g_keepAppSettingsFile{false};

bool FileExists(const std::wstring& path)
{
    struct stat st
    {
    };
    return ::stat(ToUtf8(path).c_str(), &st) == 0;
}
} // namespace

bool LoadAppSettings()
{
    g_keepAppSettingsFile = false;
    const std::wstring folder = UserDataFolder();
    if (folder.empty() || !FileExists(folder + kAppSettingsFileName))
        return false;
    const bool loaded = theAppSettings.LoadFromFile(folder + kAppSettingsFileName);
    g_keepAppSettingsFile = !loaded;
    return loaded;
}

void SaveAppSettings()
{
    if (g_keepAppSettingsFile)
        return;
    theAppSettings.SaveUserFile(kAppSettingsFileName);
}
