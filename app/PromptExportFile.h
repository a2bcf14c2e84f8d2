#pragma once
// The save-file question of the export dialog: a wxFileDialog with the
// title, the current file's folder and name, and a filter given as the
// string table writes it ("Text file (*.txt)#*.txt##": '#' separates).
// UI thread; modal. Tests answer it through the hook instead.
#include <functional>
#include <optional>
#include <string>

class wxWindow;

// The chosen path; none when the user cancels.
std::optional<std::wstring> PromptExportFile(wxWindow* parent, const std::wstring& title,
                                             const std::wstring& current,
                                             const std::wstring& filter);

// The filter as wxFileDialog takes it ("Text file (*.txt)|*.txt").
std::wstring ToFileDialogWildcard(const std::wstring& filter);

// While set, answers every question instead of a dialog: (current, filter).
using ExportFilePromptHook = std::function<std::optional<std::wstring>(const std::wstring& current,
                                                                       const std::wstring& filter)>;
void SetExportFilePromptHook(ExportFilePromptHook hook);
