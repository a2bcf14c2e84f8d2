/*
 * Keeps a path and its parts consistent by sending every change through SetFullPath, which splits
 * the text again in Parse. Setters that edit one part rebuild folder plus file name and parse
 * that, so a name holding '/' moves its sub-folders into the folder part. Module paths come from
 * the dynamic loader's link map or /proc/self/exe, special folders from the user-folder helpers,
 * and existence checks from stat, access and glob.
 */
#include "foundation/CFilePath.h"

#include "foundation/TextCodec.h"
#include "foundation/UserFolders.h"
#include "platform/Locale.h"

#include <dlfcn.h>
#include <glob.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The file of a loaded library, or of the program for null; empty when it
// cannot be read.
std::wstring ModulePath(CFilePath::ModuleHandle module)
{
    // For a library handle the loader's link map gives its file name; a failed query or an empty
    // name yields empty.
    if (module) {
        link_map* map = nullptr;
        if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name)
            return {};
        return FromUtf8(map->l_name);
    }
    std::error_code ec;
    // /proc/self/exe is a symbolic link to the running program's file; when it cannot be read the
    // result is empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::wstring() : FromUtf8(exe.string());
}

// A glob pattern in which only '*' and '?' are special, as in the wildcard
// searches the program's callers expect (GLOB_PERIOD: '*' also finds
// names that start with a dot).
std::string WildcardPattern(const std::string& path)
{
    std::string pattern;
    for (char c : path) {
        // Escaping makes glob take these characters literally: "a[1]*.txt" becomes "a\[1\]*.txt",
        // and only '*' and '?' stay wildcards.
        if (c == '[' || c == ']' || c == '\\')
            pattern.push_back('\\');
        pattern.push_back(c);
    }
    return pattern;
}

} // namespace

std::wstring AddBackslash(std::wstring text)
{
    if (!text.empty() && text.back() != L'/')
        text.push_back(L'/');
    return text;
}

CFilePath::CFilePath(std::wstring fullPath)
{
    SetFullPath(std::move(fullPath));
}

CFilePath::CFilePath(const std::string& fullPath) : CFilePath(FromUtf8(fullPath)) {}

CFilePath::CFilePath(ModuleHandle module)
{
    SetModulePath(module);
}

void CFilePath::SetFullPath(std::wstring fullPath)
{
    m_fullPath = std::move(fullPath);
    Parse();
}

void CFilePath::Parse()
{
    // Example: "/home/u/a.tar.gz" gives folder "/home/u/", file name "a.tar.gz", title "a.tar" and
    // extension ".gz"; with no '/' the folder is empty, with no dot the whole name is the title,
    // and ".bashrc" has an empty title.
    const std::size_t slash = m_fullPath.rfind(L'/');
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    m_folder = m_fullPath.substr(0, nameStart);
    m_fileName = m_fullPath.substr(nameStart);
    const std::size_t dot = m_fileName.rfind(L'.');
    m_title = m_fileName.substr(0, dot);
    m_extension = dot == std::wstring::npos ? std::wstring() : m_fileName.substr(dot);
}

void CFilePath::Rebuild()
{
    // Parsing the joined text again, rather than keeping the edited parts, is what turns
    // SetFileName("Zelk3/a.xml") into folder ".../Zelk3/" and file name "a.xml".
    SetFullPath(m_folder + m_fileName);
}

void CFilePath::SetFileName(const std::wstring& fileName)
{
    m_fileName = fileName;
    Rebuild();
}

bool CFilePath::SetFileNameFromData(const std::wstring& fileName)
{
    if (!IsSafeFileName(fileName))
        return false;
    SetFileName(fileName);
    return true;
}

void CFilePath::SetExtension(const std::wstring& extension)
{
    m_extension = extension;
    if (!m_extension.empty() && m_extension.front() != L'.')
        m_extension.insert(m_extension.begin(), L'.');
    // Example: "xml" on title "a" gives "a.xml"; ".tar.gz" gives "a.tar.gz", which parses back to
    // title "a.tar".
    m_fileName = m_title + m_extension;
    Rebuild();
}

void CFilePath::SetFolder(const std::wstring& folder)
{
    m_folder = AddBackslash(folder);
    Rebuild();
}

void CFilePath::AppendFolder(const std::wstring& folder)
{
    // The text is appended as given: "sub" on "/data/" gives "/data/sub/"; on an empty folder the
    // result is relative.
    m_folder = AddBackslash(m_folder + folder);
    Rebuild();
}

void CFilePath::SetSpecialFolder(int csidl)
{
    SetFolder(GetSpecialFolderPath(csidl));
}

void CFilePath::SetModulePath(ModuleHandle module)
{
    std::wstring path = ModulePath(module);
    // A path that cannot be read leaves the object as it was rather than clearing it.
    if (!path.empty())
        SetFullPath(std::move(path));
}

void CFilePath::SetModuleFolder(ModuleHandle module)
{
    // A temporary path splits the module's path, so only its folder part is taken.
    const CFilePath path(module);
    if (!path.GetFullPath().empty())
        SetFolder(path.GetFolder());
}

void CFilePath::SetModuleFileName(ModuleHandle module)
{
    const CFilePath path(module);
    if (!path.GetFullPath().empty())
        SetFileName(path.GetFileName());
}

std::wstring CFilePath::GetSpecialFolderPath(int csidl)
{
    switch (csidl) {
    case CSIDL_LOCAL_APPDATA:
        return LocalAppDataFolder();
    case CSIDL_PERSONAL:
        return DocumentsFolder();
    default:
        // Other numbers give empty, and SetSpecialFolder then leaves just the file name with an
        // empty folder.
        return {};
    }
}

bool CFilePath::FolderExists() const
{
    if (m_folder.empty())
        return false;
    const std::string folder = ToUtf8(m_folder);
    struct stat st = {};
    // X_OK on a directory means it can be entered; a folder that exists but cannot be entered
    // counts as missing.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.c_str(), X_OK) == 0;
}

bool CFilePath::FileExists() const
{
    if (m_fullPath.empty())
        return false;
    const std::string path = ToUtf8(m_fullPath);
    // Without wildcards one stat decides; stat follows symbolic links, so a dangling link counts
    // as absent.
    if (path.find_first_of("*?") == std::string::npos) {
        struct stat st = {};
        return ::stat(path.c_str(), &st) == 0;
    }
    glob_t found{};
    // Only whether anything matched matters, so sorting is skipped; glob returns non-zero when
    // nothing matches.
    const bool any =
        ::glob(WildcardPattern(path).c_str(), GLOB_NOSORT | GLOB_PERIOD, nullptr, &found) == 0 &&
        found.gl_pathc > 0;
    ::globfree(&found);
    return any;
}

int CFilePath::CreateFolder(bool /*withEveryoneAccess*/) const
{
    // An existing folder returns 0 before any creation; otherwise the creator's errno-style result
    // is passed on.
    if (FolderExists())
        return 0;
    return CreatePrivateFolderTree(m_folder);
}

bool CFilePath::IsExtensionEqual(const std::wstring& text) const
{
    // Example: extension ".XML" equals both ".xml" and "xml"; an empty extension equals "" but not
    // ".".
    if (!text.empty() && text.front() == L'.')
        return platform::EqualsNoCase(m_extension, text);
    const std::wstring bare = m_extension.empty() ? m_extension : m_extension.substr(1);
    return platform::EqualsNoCase(bare, text);
}
