/*
 * Reads language packs as strings documents and lists the packs of a folder. ReadLanguagePack
 * resolves both the folder and the file path, and loads the file only when the resolved path lies
 * inside the resolved folder. ListLanguagePacks gathers the folder's regular ".xml" files, sorts
 * them by full path, and keeps those that load, that CZelk3App::IsLanguageDllCompatible accepts
 * and whose string 433 is not empty.
 */
#include "app/LanguagePacks.h"

#include "app/CZelk3App.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The path with every link and "." or ".." resolved, so a link inside the
// folder cannot lead out of it.
std::wstring Resolved(const std::wstring& path)
{
    std::error_code ec;
    // weakly_canonical also resolves paths whose tail does not exist; any error yields an empty
    // string, which ReadLanguagePack treats as a refusal.
    const auto resolved = std::filesystem::weakly_canonical(ToUtf8(path), ec);
    return ec ? std::wstring() : FromUtf8(resolved.string());
}

} // namespace

bool ReadLanguagePack(const std::wstring& folder, const std::wstring& path, CStringTable& pack)
{
    const std::wstring realFolder = Resolved(folder);
    const std::wstring realPath = Resolved(path);
    // Both sides are compared in resolved form, so a path such as "lang/../x.xml", or a link
    // pointing out of the folder, fails IsPathInside.
    if (folder.empty() || realFolder.empty() || realPath.empty() ||
        !IsPathInside(realFolder, realPath))
        return false;
    std::string bytes;
    return ReadFileBytes(realPath, bytes) && pack.LoadXml(bytes);
}

std::vector<LANGUAGE_PACK> ListLanguagePacks(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    std::error_code ec;
    // When the folder cannot be opened, ec is set and the loop runs zero times, giving an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(folder), ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".xml")
            files.push_back(FromUtf8(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    std::vector<LANGUAGE_PACK> packs;
    for (const std::wstring& path : files) {
        CStringTable pack;
        if (!ReadLanguagePack(folder, path, pack) || !CZelk3App::IsLanguageDllCompatible(path))
            continue;
        if (auto name = pack.FindString(433); name && !name->empty())
            packs.push_back({path, *name});
    }
    return packs;
}
