/*
 * Asks for an export path with a modal wxFileDialog, or, while a hook is set, passes the question
 * to the hook kept in a function-local static. The table's '#'-separated filter is converted to wx
 * wildcard syntax first.
 */
#include "app/PromptExportFile.h"

#include "foundation/CFilePath.h"

#include <wx/filedlg.h>

namespace {

ExportFilePromptHook& Hook()
{
    static ExportFilePromptHook hook;
    return hook;
}

} // namespace

std::wstring ToFileDialogWildcard(const std::wstring& filter)
{
    std::wstring wildcard = filter;
    // Trailing '#' are removed before the swap, so "Text file (*.txt)#*.txt##" becomes "Text file
    // (*.txt)|*.txt" with no empty pair at the end.
    while (!wildcard.empty() && wildcard.back() == L'#')
        wildcard.pop_back();
    for (wchar_t& c : wildcard)
        if (c == L'#')
            c = L'|';
    return wildcard;
}

std::optional<std::wstring> PromptExportFile(wxWindow* parent, const std::wstring& title,
                                             const std::wstring& current,
                                             const std::wstring& filter)
{
    if (Hook())
        return Hook()(current, filter);
    const CFilePath path(current);
    wxFileDialog dialog(parent, title, path.GetFolder(), path.GetFileName(),
                        ToFileDialogWildcard(filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().ToStdWstring();
}

void SetExportFilePromptHook(ExportFilePromptHook hook)
{
    Hook() = std::move(hook);
}
