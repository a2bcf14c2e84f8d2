/*
 * Loads a project in two phases: the settings are read on the UI thread, from a "project.xml"
 * entry when the path is an archive that opens, otherwise from the file itself; then the engine is
 * rebuilt from them and ReadData reads the queue and each named store on a worker through
 * RunProjectFileWork. The archive stays open across both phases and is closed only after the
 * worker has been joined. OpenProject wraps LoadProject with the unsaved-changes question, the
 * file prompt and the status and title refresh.
 */
#include "app/ProjectLoading.h"

#include "app/AppMessageBox.h"
#include "app/CSaveDialog.h"
#include "app/CZELK3_Window.h"
#include "app/CZelk3App.h"
#include "app/FilePrompts.h"
#include "app/ProjectFileWork.h"
#include "app/ProjectSaving.h"
#include "app/views/ResultWindows.h"
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/ProjectFileSwitches.h"
#include "foundation/CFilePath.h"
#include "foundation/CStringTable.h"
#include "foundation/CZipContainer.h"
#include "foundation/FormatStringText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UserFolders.h"
#include "processing/CZelkResultsBase.h"

#include <wx/wupdlock.h>

namespace {

// Checked in a scratch store first, so a broken document changes nothing.
bool LoadSettings(CZipContainer* zip, const std::wstring& path)
{
    // Without an archive the settings store reads the file itself, with no scratch check first.
    if (!zip)
        return theProjectSettings.LoadFromFile(path);
    std::wstring text;
    CZelkSettings scratch;
    // A missing entry or text the scratch store rejects fails here, before theProjectSettings is
    // touched.
    if (!zip->ReadEntryText(L"project.xml", text) || !scratch.LoadFromString(text))
        return false;
    // Reset first, so values the document lacks do not carry over from the project that was open
    // before.
    theProjectSettings.ResetToDefaults();
    return theProjectSettings.LoadFromString(text);
}

std::wstring StoreStatus(const std::wstring& name)
{
    return FormatStringText(LoadStringText(179), {name});
}

bool ReadData(CZelkMainCore& core, const std::wstring& path, CZipContainer* zip,
              CSaveDialog& dialog)
{
    const auto status = [&dialog](std::wstring text) { dialog.PostStatusText(std::move(text)); };
    status(LoadStringText(178));
    // The file's queue holds the start links with their state: the ones the
    // settings just queued again would hide it.
    core.GetQueue().ClearQueue();
    if (!core.GetQueue().LoadQueue(ProjectDataPath(path, L"Queue"), &dialog.Progress(), zip,
                                   ProjectFileSwitches(theProjectSettings)))
        return false;
    // Stores with no name are skipped, but a name that is not a safe file name fails the whole
    // load instead of being skipped.
    for (CZelkResultsBase* store : core.GetResultsList()) {
        if (!store || store->GetName().empty())
            continue;
        if (!IsSafeFileName(store->GetName() + L".data.xml"))
            return false;
        status(StoreStatus(store->GetName()));
        // Any result other than S_OK stops the loop at once; LoadProject then empties the views
        // and the queue.
        if (store->LoadXml(ProjectDataPath(path, store->GetName()), &dialog.Progress(), zip) !=
            S_OK)
            return false;
    }
    return true;
}

} // namespace

bool LoadProject(CZELK3_Window& window, const std::wstring& path)
{
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    if (!core || path.empty() || IsProjectFileBusy())
        return false;
    CSaveDialog dialog(&window);
    wxWindowUpdateLocker noUpdates(&window);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetString(L"ProjectLastDirectory", CFilePath(path).GetFolder());
    theProjectSettings.SetString(L"ProjectFileName", path);

    CZipContainer zip;
    // Both the extension and a successful Open are needed; a ".zelkz" that fails to open is read
    // as a plain settings file.
    const bool zipped = CFilePath(path).IsExtensionEqual(L"zelkz") && zip.Open(path);
    bool loaded = LoadSettings(zipped ? &zip : nullptr, path);
    // Set again after loading, because the loaded document may carry its own "ProjectFileName"
    // that would replace the path just opened.
    theProjectSettings.SetString(L"ProjectFileName", path);
    if (loaded) {
        // New result tabs go first while the rebuilt project's views are filled; the flag is
        // turned back off once reading ends, whether it succeeded or not.
        window.ResultViews().InsertNewTabsFirst(true);
        window.ResultViews().ForgetActiveList();
        ApplyProjectSettings(*core);
        core->ResetResultViews();
        core->ApplySettingsAsync(true);
        dialog.Show();
        dialog.Update();
        loaded = RunProjectFileWork(dialog,
            [&] { return ReadData(*core, path, zipped ? &zip : nullptr, dialog); });
        dialog.Hide();
        window.ResultViews().InsertNewTabsFirst(false);
    }
    if (zipped)
        zip.Close(!loaded);
    if (loaded) {
        wxGetApp().AddRecentProject(path);
    } else {
        // Nothing half-loaded stays to be saved over the good file.
        core->CloseResultViews();
        core->GetQueue().ClearQueue();
        theProjectSettings.SetString(L"ProjectFileName", L"");
    }
    return loaded;
}

void OpenProject(CZELK3_Window& window)
{
    if (IsProjectFileBusy())
        return;
    // An unsaved project asks first; any answer but yes cancels before the file prompt appears.
    if ((theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED) &&
        AppMessageBox(&window, 477, 0, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    std::wstring folder = theAppSettings.GetString(L"ProjectLastDirectory");
    std::wstring path;
    if (PromptOpenFile(&window, path, 177, folder, 176) != kPromptOk)
        return;
    // Success and failure pass opposite values for PJS_NO_PROJECT, while PJS_MODIFIED gets the
    // same call after either outcome.
    if (LoadProject(window, path)) {
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true);
    } else {
        AppMessageBox(&window, 473, 0, MB_OK | MB_ICONHAND);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
    }
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    theZelkStatus.ReflectGUIOnStatus();
    window.UpdateTitle();
}
