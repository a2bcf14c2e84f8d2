/*
 * Checks a parser library's name, its folder and the file itself before loading it with dlopen,
 * and pairs the handle with the two exports the library must have. OpenParserLibrary resets the
 * record, runs the checks in that order, and then resolves both symbols. It closes the handle
 * again when either symbol is missing, so after a false return the record holds nothing open.
 * CloseParserLibrary undoes a successful open.
 */
#include "engine/ParserLibraryFile.h"

#include "foundation/TextCodec.h"
#include "foundation/UserFolders.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsNameCharacter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
           c == L'_' || c == L'.' || c == L'-';
}

// Owned by this user and writable by no one else.
bool IsPrivateEntry(const struct stat& info)
{
    // Example: mode 0755 owned by the effective user passes, but 0775 or 0757 fails, as does any
    // file owned by another user.
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string JoinPath(const std::wstring& folder, const std::wstring& name)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'/')
        path.push_back(L'/');
    return ToUtf8(path + name);
}

bool IsTrustedLibraryFile(const std::string& path)
{
    struct stat info {};
    // lstat, not stat, so a symbolic link is seen as a link; S_ISREG then fails and the link is
    // rejected.
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && IsPrivateEntry(info);
}

} // namespace

std::wstring ParserLibraryFolder()
{
    const std::wstring data = UserDataFolder();
    return data.empty() ? std::wstring() : data + L"parsers/";
}

bool IsParserLibraryName(std::wstring_view name)
{
    constexpr std::wstring_view suffix = L".so";
    // The test is "<=", so a bare ".so" with nothing before it is refused.
    if (name.size() <= suffix.size() || !name.ends_with(suffix))
        return false;
    for (wchar_t c : name) {
        // Only letters, digits, '_', '.' and '-' pass, and no '/', so folder plus name cannot
        // point outside the folder.
        if (!IsNameCharacter(c))
            return false;
    }
    return true;
}

bool IsTrustedParserFolder(const std::wstring& folder)
{
    if (folder.empty())
        return false;
    std::string path = ToUtf8(folder);
    // Trailing slashes are stripped because lstat follows a link when the path ends in '/'. A lone
    // "/" is kept by the size check.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && IsPrivateEntry(info);
}

bool OpenParserLibrary(const std::wstring& folder, const std::wstring& name, PARSER_DLL& record)
{
    record = PARSER_DLL{};
    if (!IsParserLibraryName(name) || !IsTrustedParserFolder(folder))
        return false;
    const std::string path = JoinPath(folder, name);
    if (!IsTrustedLibraryFile(path))
        return false;
    // RTLD_NOW resolves every symbol now, so a missing dependency fails here and not later.
    // RTLD_LOCAL keeps the library's symbols out of the lookup for libraries loaded afterwards.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return false;
    auto* getParser = reinterpret_cast<ZelkGetExternalParserFn>(
        ::dlsym(module, ZELK_EXTERNAL_GET_PARSER));
    auto* freeVariables = reinterpret_cast<ZelkFreeExternalVariablesFn>(
        ::dlsym(module, ZELK_EXTERNAL_FREE_VARIABLES));
    if (!getParser || !freeVariables) {
        ::dlclose(module);
        return false;
    }
    record = PARSER_DLL{module, getParser, freeVariables};
    return true;
}

void CloseParserLibrary(PARSER_DLL& record)
{
    if (record.module)
        ::dlclose(record.module);
    record = PARSER_DLL{};
}
