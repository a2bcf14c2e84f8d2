/*
 * Wraps wxFileDialog for opening and saving. Each public prompt builds a FilePromptRequest, and
 * Ask either passes it to the test hook or shows the dialog. The chosen file's folder is stored
 * both in the caller's folder argument and in a static for that kind of dialog, which lasts for
 * the run. Saving then adds the filter's extension and asks about overwriting itself.
 */
#include "app/FilePrompts.h"

#include "app/AppMessageBox.h"
#include "foundation/CFilePath.h"
#include "foundation/CStringTable.h"
#include "foundation/UserFolders.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

FilePromptHook& Hook()
{
    static FilePromptHook hook;
    return hook;
}

// The remembered folders, for the run of the program.
std::wstring& LastFolder(bool save)
{
    // Open and save dialogs keep separate folders, each empty until first needed.
    static std::wstring open, saving;
    return save ? saving : open;
}

// A folder the caller passes replaces the remembered one, even if the dialog is then cancelled.
// With neither, the documents folder is used and remembered.
std::wstring StartFolder(bool save, const std::wstring& given)
{
    std::wstring& last = LastFolder(save);
    if (!given.empty())
        last = given;
    if (last.empty())
        last = DocumentsFolder();
    return last;
}

std::optional<FilePromptAnswer> Ask(wxWindow* parent, const FilePromptRequest& request)
{
    // A hook, once set, replaces the dialog entirely; parent and style then play no part.
    if (Hook())
        return Hook()(request);
    // There is no wxFD_OVERWRITE_PROMPT here: PromptSaveFileEx asks the overwrite question itself,
    // after the extension is added.
    const long style = request.save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    wxFileDialog dialog(parent, request.title, request.folder, request.name,
                        FileDialogWildcard(request.filters), style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return FilePromptAnswer{dialog.GetPath().ToStdWstring(), dialog.GetFilterIndex()};
}

void Remember(bool save, const std::wstring& path, std::wstring& folder)
{
    folder = CFilePath(path).GetFolder();
    LastFolder(save) = folder;
}

} // namespace

void SetFilePromptHook(FilePromptHook hook)
{
    Hook() = std::move(hook);
}

int PromptOpenFile(wxWindow* parent, std::wstring& path, unsigned titleId, std::wstring& folder,
                   unsigned filterId)
{
    return PromptOpenFileEx(parent, path, LoadStringText(titleId), folder,
                            LoadStringText(filterId));
}

int PromptOpenFileEx(wxWindow* parent, std::wstring& path, const std::wstring& title,
                     std::wstring& folder, const std::wstring& filter)
{
    const FilePromptRequest request{false, title, StartFolder(false, folder), L"",
                                    ParseFileFilter(filter)};
    const std::optional<FilePromptAnswer> answer = Ask(parent, request);
    // An empty path from a hook counts as a cancel; path and folder then stay as they were.
    if (!answer || answer->path.empty())
        return kPromptCancel;
    path = answer->path;
    Remember(false, path, folder);
    return kPromptOk;
}

int PromptSaveFile(wxWindow* parent, std::wstring& path, unsigned titleId, std::wstring& folder,
                   unsigned filterId, bool overwritePrompt)
{
    return PromptSaveFileEx(parent, path, LoadStringText(titleId), folder, LoadStringText(filterId),
                            overwritePrompt);
}

int PromptSaveFileEx(wxWindow* parent, std::wstring& path, const std::wstring& title,
                     std::wstring& folder, const std::wstring& filter, bool overwritePrompt)
{
    const FilePromptRequest request{true, title, StartFolder(true, folder),
                                    CFilePath(path).GetFileName(), ParseFileFilter(filter)};
    const std::optional<FilePromptAnswer> answer = Ask(parent, request);
    if (!answer || answer->path.empty())
        return kPromptCancel;
    std::wstring chosen = answer->path;
    // A negative filter index counts as the first entry, and an index past the list adds no
    // extension. For example, "results" with a *.csv entry selected becomes "results.csv".
    const auto index = static_cast<std::size_t>(std::max(answer->filterIndex, 0));
    if (index < request.filters.size())
        chosen = AddFilterExtension(chosen, request.filters[index].pattern);
    // Asked only now, so a name that became an existing file's is asked about.
    if (overwritePrompt && wxFileName::FileExists(chosen)) {
        const wxString question = wxString::Format(
            _("File '%s' already exists, do you really want to overwrite it?"), chosen);
        // Any answer but Yes cancels the save, leaving path and folder unchanged.
        if (AppMessageBoxText(parent, question.ToStdWstring(), MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES)
            return kPromptCancel;
    }
    path = chosen;
    Remember(true, path, folder);
    return kPromptOk;
}
