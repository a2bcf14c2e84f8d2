/*
 * Builds the window title from the project flags and the file name, where the name is the last
 * path part without its extension.
 */
#include "app/MainWindowTitle.h"

#include "engine/CZelkStatus.h"

namespace {

// The file name without folder and extension.
std::wstring FileTitle(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"/\\");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    // dot > 0 keeps a name whose only dot comes first, so ".cfg" stays whole, while "a.b.txt"
    // becomes "a.b".
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace

std::wstring ProjectDisplayName(const std::wstring& projectFileName)
{
    return projectFileName.empty() ? L"Untitled" : FileTitle(projectFileName);
}

std::wstring MakeMainWindowTitle(std::uint32_t projectFlags, const std::wstring& projectFileName,
                                 const std::wstring& programTitle)
{
    std::wstring title;
    if (!(projectFlags & CZelkStatus::PJS_NO_PROJECT)) {
        title = ProjectDisplayName(projectFileName);
        if (projectFlags & CZelkStatus::PJS_MODIFIED)
            title += L"*";
    }
    // With no project the title is empty, so no separator is added.
    if (!title.empty())
        title += L" - ";
    return title + programTitle;
}
