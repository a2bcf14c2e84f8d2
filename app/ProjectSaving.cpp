/*
 * Saves a project in two phases: the settings document is written first, as the archive's
 * "project.xml" entry or straight to the path, then WriteData writes the queue and each named
 * store on a worker through RunProjectFileWork. Each step runs only when the earlier ones
 * succeeded, and for an archive the result of Close also decides success. SaveProject and
 * SaveProjectAs wrap SaveProjectFile and touch PJS_MODIFIED only when the modify count did not
 * move during the save.
 */
#include "app/ProjectSaving.h"

#include "app/AppMessageBox.h"
#include "app/CSaveDialog.h"
#include "app/CZELK3_Window.h"
#include "app/CZelk3App.h"
#include "app/FilePrompts.h"
#include "app/ProjectFileWork.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/CFilePath.h"
#include "foundation/CStringTable.h"
#include "foundation/CZipContainer.h"
#include "foundation/FormatStringText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UserFolders.h"
#include "processing/CZelkResultsBase.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

bool WriteSettings(CZipContainer* zip, const std::wstring& path)
{
    if (!zip)
        return theProjectSettings.SaveToFile(path);
    std::string document;
    // Stops at the first failing step; the declaration goes ahead of the settings text inside the
    // same entry.
    return theProjectSettings.SaveToString(document) && zip->AddEntry(L"project.xml") &&
           zip->WriteStringA(kDeclaration) && zip->WriteStringA(document) && zip->CloseEntry(false);
}

// The text of 179 or 181 for a store.
std::wstring StoreStatus(unsigned id, const std::wstring& name)
{
    return FormatStringText(LoadStringText(id), {name});
}

// The queue, then every store, on the worker.
bool WriteData(CZelkMainCore& core, const std::wstring& path, CZipContainer* zip,
               CSaveDialog& dialog)
{
    const auto status = [&dialog](std::wstring text) { dialog.PostStatusText(std::move(text)); };
    status(LoadStringText(180));
    // The queue is written first, the same order in which ReadData reads it back.
    if (!core.GetQueue().SaveQueue(ProjectDataPath(path, L"Queue"), &dialog.Progress(), zip))
        return false;
    for (CZelkResultsBase* store : core.GetResultsList()) {
        if (!store || store->GetName().empty())
            continue;
        // Checked before anything of this store is written; an unsafe name fails the whole save
        // instead of being skipped.
        if (!IsSafeFileName(store->GetName() + L".data.xml"))
            return false;
        status(StoreStatus(181, store->GetName()));
        if (store->SaveXml(ProjectDataPath(path, store->GetName()), &dialog.Progress(), zip) !=
            S_OK)
            return false;
    }
    return true;
}

} // namespace

std::wstring ProjectDataPath(const std::wstring& projectPath, const std::wstring& part)
{
    const CFilePath path(projectPath);
    // For "C:/work/shop.xml" and "Queue", folder "C:/work/" plus title "shop" gives
    // "C:/work/shop/Queue.data.xml", the same layout as the header's example.
    return path.GetFolder() + path.GetTitle() + L"/" + part + L".data.xml";
}

bool SaveProjectFile(CZELK3_Window& window, const std::wstring& path)
{
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    if (!core || path.empty() || IsProjectFileBusy())
        return false;
    CSaveDialog dialog(&window);
    dialog.Show();
    dialog.Update();
    const bool zipped = CFilePath(path).IsExtensionEqual(L"zelkz");
    CZipContainer zip;
    // Create is skipped for plain files; for an archive, a failed Create skips the settings write
    // and, below, the worker.
    bool saved = (!zipped || zip.Create(path)) && WriteSettings(zipped ? &zip : nullptr, path);
    // The worker starts only after the settings were written, so a failed settings write never
    // runs it.
    saved = saved && RunProjectFileWork(dialog,
                         [&] { return WriteData(*core, path, zipped ? &zip : nullptr, dialog); });
    // Only a whole archive replaces the old file.
    if (zipped)
        saved = zip.Close(!saved) && saved;
    dialog.Hide();
    if (saved)
        wxGetApp().AddRecentProject(path);
    else
        AppMessageBox(&window, 517, 0, MB_OK | MB_ICONHAND);
    window.Raise();
    return saved;
}

bool SaveProject(CZELK3_Window& window)
{
    const std::wstring path = theProjectSettings.GetString(L"ProjectFileName");
    if (path.empty())
        return SaveProjectAs(window);
    // The count taken before the save tells whether the project changed while the worker wrote;
    // only an unchanged count touches PJS_MODIFIED.
    const std::uint64_t before = theZelkStatus.GetModifyCount();
    if (!SaveProjectFile(window, path))
        return false;
    if (theZelkStatus.GetModifyCount() == before)
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    return true;
}

bool SaveProjectAs(CZELK3_Window& window)
{
    std::wstring folder = theAppSettings.GetString(L"ProjectLastDirectory");
    std::wstring path = theProjectSettings.GetString(L"ProjectFileName");
    if (PromptSaveFile(&window, path, 182, folder, 176, true) != kPromptOk)
        return false;
    theAppSettings.SetString(L"ProjectLastDirectory", folder);
    const std::wstring oldName = theProjectSettings.GetString(L"ProjectFileName");
    // Switched before saving, so the written settings document carries the new name; a failed save
    // puts the old name back below.
    theProjectSettings.SetString(L"ProjectFileName", path);
    const std::uint64_t before = theZelkStatus.GetModifyCount();
    if (!SaveProjectFile(window, path)) {
        theProjectSettings.SetString(L"ProjectFileName", oldName);
        return false;
    }
    // Application settings are saved only after a successful save, which also keeps the folder
    // chosen above.
    SaveAppSettings();
    if (theZelkStatus.GetModifyCount() == before)
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    window.UpdateTitle();
    return true;
}
