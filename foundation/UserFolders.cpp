/*
 * Finds the per-user folders from the XDG variables and HOME, and makes them with mode 0700
 * through CreatePrivateFolderTree, which walks the path one part at a time. UserDataFolder builds
 * on LocalAppDataFolder. DocumentsFolder reads the user-dirs file in the folder that
 * UserConfigFolder names. Each getter reads the environment and the file system on every call;
 * nothing is cached.
 */
#include "foundation/UserFolders.h"

#include "foundation/TextCodec.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset HOME and an empty one both give empty.
    return home && *home ? home : "";
}

std::wstring WithSlash(const fs::path& p)
{
    std::wstring text = FromUtf8(p.string());
    // An empty text stays empty, so that the callers' empty test still means "not found".
    if (!text.empty() && text.back() != L'/')
        text.push_back(L'/');
    return text;
}

// Reads XDG_DOCUMENTS_DIR from ~/.config/user-dirs.dirs ("$HOME/Documents").
std::string DocumentsFromUserDirs()
{
    const std::wstring config = UserConfigFolder();
    if (config.empty())
        return {};
    std::ifstream in(ToUtf8(config) + "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    // The first matching line wins. Quotes are taken off only when both ends have one, and only a
    // leading "$HOME" is expanded.
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = HomeFolder() + value.substr(5);
        return value;
    }
    return {};
}

} // namespace

bool CreatePrivateFolder(const std::wstring& folder)
{
    return CreatePrivateFolderTree(folder) == 0;
}

int CreatePrivateFolderTree(const std::wstring& folder)
{
    if (folder.empty())
        return ENOENT;
    fs::path path(ToUtf8(folder));
    std::error_code ec;
    // An existing folder is accepted as it is; its mode is not changed.
    if (fs::is_directory(path, ec))
        return 0;
    fs::path current;
    // Each prefix of the path is checked and made in turn, so a parent exists before its child.
    for (const auto& part : path) {
        current /= part;
        if (current.empty() || fs::is_directory(current, ec))
            continue;
        // The process umask can only remove bits from 0700.
        if (::mkdir(current.c_str(), 0700) == 0)
            continue;
        const int error = errno;
        if (fs::is_directory(current, ec))
            continue; // made by someone else meanwhile
        // EEXIST without a directory means something else holds that name, and this is reported as
        // ENOTDIR.
        return error == EEXIST ? ENOTDIR : error;
    }
    return fs::is_directory(path, ec) ? 0 : ENOTDIR;
}

std::wstring LocalAppDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path folder;
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require.
    if (data && *data == '/')
        folder = data;
    else if (!HomeFolder().empty())
        folder = fs::path(HomeFolder()) / ".local" / "share";
    else
        return {};
    std::wstring text = WithSlash(folder);
    return CreatePrivateFolder(text) ? text : std::wstring();
}

std::wstring DocumentsFolder()
{
    std::string docs = DocumentsFromUserDirs();
    if (docs.empty()) {
        if (HomeFolder().empty())
            return {};
        docs = (fs::path(HomeFolder()) / "Documents").string();
    }
    std::wstring text = WithSlash(docs);
    return CreatePrivateFolder(text) ? text : std::wstring();
}

std::wstring UserConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return WithSlash(config);
    if (HomeFolder().empty())
        return {};
    return WithSlash(fs::path(HomeFolder()) / ".config");
}

std::wstring UserDataFolder()
{
    std::wstring base = LocalAppDataFolder();
    if (base.empty())
        return {};
    std::wstring folder = base + L"Zelk3/";
    return CreatePrivateFolder(folder) ? folder : std::wstring();
}

bool IsSafeFileName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    // Built with length 3 so that the NUL is in the set; the literal alone would end before it.
    return name.find_first_of(std::wstring(L"/\\\0", 3)) == std::wstring::npos;
}

bool IsPathInside(const std::wstring& folder, const std::wstring& path)
{
    fs::path base = fs::path(ToUtf8(folder)).lexically_normal();
    fs::path target = fs::path(ToUtf8(path)).lexically_normal();
    fs::path rel = target.lexically_relative(base);
    // An empty result (no relative path) and "." (path equals folder) both count as outside.
    // Folder "/d" with path "/d/../e" normalises to "/e", whose relative path "../e" begins with
    // "..", so the answer is false.
    if (rel.empty() || rel == ".")
        return false;
    return *rel.begin() != "..";
}
