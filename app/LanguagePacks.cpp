#include "app/LanguagePacks.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace {

// The first three dot-separated numbers of a version text; empty on error.
std::vector<int> VersionNumbers(const std::wstring& text)
{
    std::vector<int> numbers;
    std::wstringstream in(text);
    std::wstring part;
    while (numbers.size() < 3 && std::getline(in, part, L'.')) {
        if (part.empty() ||
            !std::all_of(part.begin(), part.end(),
                         [](wchar_t c) { return c >= L'0' && c <= L'9'; }) ||
            part.size() > 9)
            return {};
        numbers.push_back(std::stoi(part));
    }
    return numbers;
}

// The path with every link and "." or ".." resolved, so a link inside the
// folder cannot lead out of it.
std::wstring Resolved(const std::wstring& path)
{
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(ToUtf8(path), ec);
    return ec ? std::wstring() : FromUtf8(resolved.string());
}

} // namespace

bool ReadLanguagePack(const std::wstring& folder, const std::wstring& path, CStringTable& pack)
{
    const std::wstring realFolder = Resolved(folder);
    const std::wstring realPath = Resolved(path);
    if (folder.empty() || realFolder.empty() || realPath.empty() ||
        !IsPathInside(realFolder, realPath))
        return false;
    std::string bytes;
    return ReadFileBytes(realPath, bytes) && pack.LoadXml(bytes);
}

bool IsLanguagePackCompatible(const CStringTable& pack)
{
    const std::vector<int> expected = {ZELK_VERSION_MAJOR, ZELK_VERSION_MINOR, ZELK_VERSION_BUILD};
    return VersionNumbers(pack.Version()) == expected;
}

std::vector<LANGUAGE_PACK> ListLanguagePacks(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(folder), ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".xml")
            files.push_back(FromUtf8(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    std::vector<LANGUAGE_PACK> packs;
    for (const std::wstring& path : files) {
        CStringTable pack;
        if (!ReadLanguagePack(folder, path, pack) || !IsLanguagePackCompatible(pack))
            continue;
        if (auto name = pack.FindString(433); name && !name->empty())
            packs.push_back({path, *name});
    }
    return packs;
}
