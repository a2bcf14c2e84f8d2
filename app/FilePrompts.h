#pragma once
// The open and save dialogs. Titles and filters come from the string table
// (filters as "description#pattern#...##"). Each kind remembers the folder
// of the file last chosen for the run of the program, starting in the user's
// documents folder; a folder the caller passes takes its place. Saving adds
// the selected filter's extension to a name without one and only then asks
// before replacing an existing file. The dialogs never change the current
// directory. UI thread.
#include "foundation/FileFilter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxWindow;

// Dialog results.
inline constexpr int kPromptCancel = 0;
inline constexpr int kPromptOk = 1;

// path: out. folder: in (empty: the remembered one) and out (the chosen
// file's folder).
int PromptOpenFile(wxWindow* parent, std::wstring& path, unsigned titleId, std::wstring& folder,
                   unsigned filterId);
int PromptOpenFileEx(wxWindow* parent, std::wstring& path, const std::wstring& title,
                     std::wstring& folder, const std::wstring& filter);
// path: in (the proposed name) and out.
int PromptSaveFile(wxWindow* parent, std::wstring& path, unsigned titleId, std::wstring& folder,
                   unsigned filterId, bool overwritePrompt);
int PromptSaveFileEx(wxWindow* parent, std::wstring& path, const std::wstring& title,
                     std::wstring& folder, const std::wstring& filter, bool overwritePrompt);

// For tests: answers the dialogs instead of showing them. It gets what the
// dialog would show and gives the chosen path with the selected filter
// entry, or nothing for a cancel.
struct FilePromptRequest
{
    bool save = false;
    std::wstring title;
    std::wstring folder;
    std::wstring name;
    std::vector<FileFilterEntry> filters;
};
struct FilePromptAnswer
{
    std::wstring path;
    int filterIndex = 0;
};
using FilePromptHook = std::function<std::optional<FilePromptAnswer>(const FilePromptRequest&)>;
void SetFilePromptHook(FilePromptHook hook);
