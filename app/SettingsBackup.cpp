/*
 * Backs up the project and application settings as two XML entries of one archive, and restores
 * them by parsing both into a throwaway store before either live store changes. ImportSettings
 * copies only items the target has a default for and that are not in kNeverImported, after parsing
 * them in a scratch store that shares the target's secret keeper. After a restore, the
 * last-project file and the application settings are written, and the project store is touched
 * only when a project is open.
 */
#include "app/SettingsBackup.h"

#include "app/AppMessageBox.h"
#include "app/CZELK3_Window.h"
#include "app/FilePrompts.h"
#include "app/ProjectSettingsDefaults.h"
#include "engine/CZelkStatus.h"
#include "foundation/CZipContainer.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr wchar_t kProjectEntry[] = L"LastProject_Settings.xml";
constexpr wchar_t kAppEntry[] = L"Zelk3_Settings.xml";

// Never taken from a file: where updates come from, and flags that record
// one-off repairs of this installation.
constexpr std::array<std::wstring_view, 7> kNeverImported = {
    L"UpdateServers", L"LastGoodServer", L"PLZeSrvr", L"PLHomeSrvr",
    L"PLSupportSrvr", L"CGIFix",         L"CFMFix"};

// The folders of the two dialogs, for the run of the program.
std::wstring g_backupFolder;
std::wstring g_restoreFolder;

bool WriteEntry(CZipContainer& zip, const wchar_t* name, const CZelkSettings& settings)
{
    std::string document;
    return settings.SaveToString(document) && zip.AddEntry(name) &&
           zip.WriteStringA(kDeclaration) && zip.WriteStringA(document) && zip.CloseEntry(false);
}

bool IsImportable(const CZelkSettings& target, const std::wstring& name)
{
    // Names the target has no default for are dropped, so keys unknown to that store never enter
    // it.
    return target.HasDefault(name) &&
           std::find(kNeverImported.begin(), kNeverImported.end(), name) == kNeverImported.end();
}

} // namespace

bool ImportSettings(const std::wstring& document, CZelkSettings& target)
{
    CZelkSettings scratch;
    scratch.SetSecretKeeper(target.GetSecretKeeper());
    if (!scratch.LoadFromString(document))
        return false;
    for (const ZK_INTERNAL_SETTINGS& item : scratch.GetItems()) {
        if (IsImportable(target, item.name))
            target.ApplyItem(item);
    }
    return true;
}

void BackupSettings(CZELK3_Window& window)
{
    std::wstring path;
    if (PromptSaveFile(&window, path, 249, g_backupFolder, 633, true) != kPromptOk)
        return;
    CZipContainer zip;
    const bool written = zip.Create(path) && WriteEntry(zip, kProjectEntry, theProjectSettings) &&
                         WriteEntry(zip, kAppEntry, theAppSettings);
    // A failing Close also counts as failure, even when both entries were written.
    if (!(zip.Close(!written) && written))
        AppMessageBox(&window, 517, 0, MB_OK | MB_ICONHAND);
}

void RestoreSettings(CZELK3_Window& window)
{
    std::wstring path;
    if (PromptOpenFile(&window, path, 634, g_restoreFolder, 633) != kPromptOk)
        return;
    // With no open project, the project entry is neither required nor read.
    const bool withProject = !(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_NO_PROJECT);
    CZipContainer zip;
    std::wstring appText, projectText;
    CZelkSettings check;
    // Both parts are read and parsed before either store changes.
    bool ok =
        zip.Open(path) && zip.ReadEntryText(kAppEntry, appText) && check.LoadFromString(appText) &&
        (!withProject ||
         (zip.ReadEntryText(kProjectEntry, projectText) && check.LoadFromString(projectText)));
    zip.Close(!ok);
    if (!ok) {
        AppMessageBox(&window, 635, 0, MB_OK | MB_ICONHAND);
        return;
    }
    // The results are not checked here because both texts already parsed in check above.
    ImportSettings(appText, theAppSettings);
    if (withProject) {
        // The open project keeps its own file.
        const std::wstring fileName = theProjectSettings.GetString(L"ProjectFileName");
        ImportSettings(projectText, theProjectSettings);
        theProjectSettings.SetString(L"ProjectFileName", fileName);
        // The last-project file is rewritten from the restored project settings.
        SaveLastProjectSettings();
    }
    SaveAppSettings();
}
