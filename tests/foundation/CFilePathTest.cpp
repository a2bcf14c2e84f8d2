/*
 * Exercises CFilePath, which splits a path into full path, folder, file name, title and extension,
 * and keeps those parts consistent when any one of them is set. The tests cover parsing, the
 * setters, a checked setter for names read from data, extension comparison that ignores case,
 * folder creation with 0700 parents, existence queries with wildcards, and special and module
 * folders. Parts and ExpectParts check all five getters in one call, and ModeOf and Touch are
 * small stat and file helpers used by the file-system cases.
 */
#include "foundation/CFilePath.h"
#include "foundation/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Holds the expected results of the five getters for one path, and the table loops reuse full as
// the failure label.
struct Parts
{
    std::wstring full, folder, fileName, title, extension;
};

// Reports each getter that differs on its own, tagged with the label, so one row can show several
// failures at once.
void ExpectParts(const CFilePath& path, const Parts& want, const std::wstring& label)
{
    EXPECT_EQ(path.GetFullPath(), want.full) << label;
    EXPECT_EQ(path.GetFolder(), want.folder) << label;
    EXPECT_EQ(path.GetFileName(), want.fileName) << label;
    EXPECT_EQ(path.GetTitle(), want.title) << label;
    EXPECT_EQ(path.GetExtension(), want.extension) << label;
}

// Keeps only the owner, group and other permission bits, or returns 0 when stat fails, so a
// missing folder never equals an expected mode such as 0700.
unsigned ModeOf(const std::wstring& path)
{
    struct stat st = {};
    return ::stat(ToUtf8(path).c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Creates or truncates the file with one byte of content, and the temporary stream closes at the
// end of the statement.
void Touch(const std::wstring& path)
{
    std::ofstream(ToUtf8(path)) << "x";
}

} // namespace

TEST(CFilePath, SplitsIntoParts)
{
    // The title is the file name without its last extension, and the extension keeps its dot. A
    // name that starts with a dot, such as .hidden, is all extension with an empty title, and a
    // trailing dot gives the extension ".".
    const Parts cases[] = {
        {L"/a/b.c.txt", L"/a/", L"b.c.txt", L"b.c", L".txt"},
        {L"/a/b/", L"/a/b/", L"", L"", L""},
        {L"/", L"/", L"", L"", L""},
        {L"", L"", L"", L"", L""},
        {L"name", L"", L"name", L"name", L""},
        {L"rel/x.tar.gz", L"rel/", L"x.tar.gz", L"x.tar", L".gz"},
        {L"/a.d/b", L"/a.d/", L"b", L"b", L""},       // a dot in the folder is no extension
        {L"/a/.hidden", L"/a/", L".hidden", L"", L".hidden"},
        {L"/a/b.", L"/a/", L"b.", L"b", L"."},
        {L"a\\b.txt", L"", L"a\\b.txt", L"a\\b", L".txt"}, // '\' is a name character here
    };
    for (const Parts& c : cases)
        ExpectParts(CFilePath(c.full), c, c.full);
    // A narrow argument is decoded as UTF-8, so each two-byte sequence becomes one wide character
    // in every part.
    ExpectParts(CFilePath("/x/\xc3\xa9t\xc3\xa9.xml"),
                {L"/x/\u00e9t\u00e9.xml", L"/x/", L"\u00e9t\u00e9.xml", L"\u00e9t\u00e9", L".xml"},
                L"utf-8 bytes");
}

TEST(CFilePath, SettersKeepThePartsInStep)
{
    // Each case starts from a path, applies one setter through change, and then checks all five
    // parts.
    struct Case
    {
        const wchar_t* start;
        std::function<void(CFilePath&)> change;
        Parts want;
    } cases[] = {
        {L"/a/b.txt", [](CFilePath& p) { p.SetExtension(L"xml"); },
         {L"/a/b.xml", L"/a/", L"b.xml", L"b", L".xml"}},
        {L"/a/b.c.txt", [](CFilePath& p) { p.SetExtension(L".csv"); },
         {L"/a/b.c.csv", L"/a/", L"b.c.csv", L"b.c", L".csv"}},
        {L"/a/b.txt", [](CFilePath& p) { p.SetExtension(L""); },
         {L"/a/b", L"/a/", L"b", L"b", L""}},
        {L"/d/", [](CFilePath& p) { p.SetFileName(L"Zelk3/Cache/schemes.xml"); },
         {L"/d/Zelk3/Cache/schemes.xml", L"/d/Zelk3/Cache/", L"schemes.xml", L"schemes", L".xml"}},
        {L"/d/x.txt", [](CFilePath& p) { p.SetFileName(L""); },
         {L"/d/", L"/d/", L"", L"", L""}},
        {L"/d/old.xml", [](CFilePath& p) { p.SetFolder(L"/e"); },
         {L"/e/old.xml", L"/e/", L"old.xml", L"old", L".xml"}},
        {L"/d/old.xml", [](CFilePath& p) { p.SetFolder(L""); },
         {L"old.xml", L"", L"old.xml", L"old", L".xml"}},
        {L"/d/old.xml", [](CFilePath& p) { p.AppendFolder(L"sub/deeper"); },
         {L"/d/sub/deeper/old.xml", L"/d/sub/deeper/", L"old.xml", L"old", L".xml"}},
        {L"/d/", [](CFilePath& p) { p.SetFileName(L"Zelk3/BugTrap/"); },
         {L"/d/Zelk3/BugTrap/", L"/d/Zelk3/BugTrap/", L"", L"", L""}},
    };
    for (auto& c : cases) {
        CFilePath path(c.start);
        c.change(path);
        ExpectParts(path, c.want, c.want.full);
    }
    // AddBackslash appends '/' only to text that is not empty and does not already end in it.
    EXPECT_EQ(AddBackslash(L""), L"");
    EXPECT_EQ(AddBackslash(L"/a"), L"/a/");
    EXPECT_EQ(AddBackslash(L"/a/"), L"/a/");
}

TEST(CFilePath, NamesFromDataCannotLeaveTheFolder)
{
    // Each rejected name is empty, a dot entry, holds a separator of either kind, is absolute, or
    // has an embedded NUL. The last one needs the length constructor, because a plain literal
    // would end at the NUL.
    const std::wstring bad[] = {L"", L".", L"..", L"a/b", L"../x", L"..\\x", L"/etc/passwd",
                                std::wstring(L"a\0b", 3)};
    for (const std::wstring& name : bad) {
        CFilePath path(L"/d/Zelk3/old.xml");
        // A rejected name must leave the whole path as it was, not partly changed.
        EXPECT_FALSE(path.SetFileNameFromData(name)) << name;
        EXPECT_EQ(path.GetFullPath(), L"/d/Zelk3/old.xml") << name;
    }
    CFilePath path(L"/d/Zelk3/");
    EXPECT_TRUE(path.SetFileNameFromData(L"EmailAddresses.data.xml"));
    EXPECT_EQ(path.GetFullPath(), L"/d/Zelk3/EmailAddresses.data.xml");
}

TEST(CFilePath, ExtensionComparison)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* text;
        bool equal;
    } cases[] = {
        {L"d.XML", L".xml", true}, {L"d.XML", L"xml", true},   {L"d.xml", L"XmL", true},
        {L"d.XML", L".xm", false}, {L"d.XML", L"", false},     {L"d.XML", L".", false},
        {L"d", L"", true},         {L"d", L".", false},        {L"d", L"d", false},
        {L"d.tar.gz", L"tar.gz", false}, {L"/x.y/d", L"y", false},
        {L"\u00c9T\u00c9.\u00c9", L"\u00e9", true},
    };
    // Comparison ignores case, including É against é, and an optional leading dot. Only the last
    // extension counts, so tar.gz against d.tar.gz is false. An empty text matches only a path
    // with no extension, and a dot in the folder, as in /x.y/d, is never an extension.
    for (const auto& c : cases)
        EXPECT_EQ(CFilePath(c.path).IsExtensionEqual(c.text), c.equal) << c.path << " " << c.text;
}

TEST(CFilePath, CreateFolderMakesPrivateParentsAndKeepsExisting)
{
    TempDir dir;
    // The temp folder is set to 0755 so a later check can show that CreateFolder left an existing
    // folder unchanged.
    ASSERT_EQ(::chmod(dir.PathUtf8().c_str(), 0755), 0);

    CFilePath deep(dir.Path(L"new/deeper/file.txt"));
    EXPECT_FALSE(deep.FolderExists());
    // CreateFolder makes the path's folder, not the file. Every missing parent gets mode 0700, and
    // the return is 0 or an errno value.
    EXPECT_EQ(deep.CreateFolder(true), 0);
    EXPECT_TRUE(deep.FolderExists());
    EXPECT_FALSE(deep.FileExists());
    EXPECT_EQ(ModeOf(dir.Path(L"new")), 0700u);
    EXPECT_EQ(ModeOf(dir.Path(L"new/deeper")), 0700u);
    EXPECT_EQ(CFilePath(dir.Path(L"other/x")).CreateFolder(false), 0);
    EXPECT_EQ(ModeOf(dir.Path(L"other")), 0700u);

    // An existing folder is left as it is.
    EXPECT_EQ(CFilePath(dir.Path(L"file.txt")).CreateFolder(true), 0);
    EXPECT_EQ(ModeOf(dir.Path()), 0755u);

    // A file in the way is an error, never "already there".
    Touch(dir.Path(L"plain"));
    CFilePath blocked(dir.Path(L"plain/sub/x.txt"));
    // A plain file among the parents gives ENOTDIR instead of success.
    EXPECT_EQ(blocked.CreateFolder(true), ENOTDIR);
    EXPECT_FALSE(blocked.FolderExists());
    // A bare file name has an empty folder, so the call reports an error.
    EXPECT_NE(CFilePath(L"x.txt").CreateFolder(true), 0); // no folder to make
}

TEST(CFilePath, ExistenceQueriesLeaveTheCurrentDirectory)
{
    TempDir dir;
    Touch(dir.Path(L"a.xml"));
    Touch(dir.Path(L"[ab].txt"));
    Touch(dir.Path(L".hidden"));
    fs::create_directory(dir.PathUtf8("sub"));
    // Saved so the last check can prove that the wildcard queries never moved the working
    // directory.
    const fs::path before = fs::current_path();

    struct Case
    {
        const wchar_t* relative;
        bool exists;
    } cases[] = {
        {L"a.xml", true},    {L"b.xml", false},  {L"sub", true},    {L"*.xml", true},
        {L"a.x?l", true},    {L"*.csv", false},  {L"[ab].txt", true}, {L"[ab]*", true},
        {L"*hidden", true},  {L"[a].x?l", false}, // brackets are plain characters, not a set
    };
    // FileExists treats * and ? as wildcards and brackets as plain characters. So [ab]* matches
    // the file named [ab].txt, while [a].x?l matches nothing. A leading * also matches a dot-led
    // name, and a folder counts as existing.
    for (const auto& c : cases)
        EXPECT_EQ(CFilePath(dir.Path(c.relative)).FileExists(), c.exists) << c.relative;
    EXPECT_FALSE(CFilePath(L"").FileExists());
    // FolderExists looks only at the folder part, so a missing file in an existing folder is true,
    // while a regular file used as a folder is false.
    EXPECT_TRUE(CFilePath(dir.Path(L"sub/none.txt")).FolderExists());
    EXPECT_FALSE(CFilePath(dir.Path(L"a.xml/none.txt")).FolderExists());
    // An empty folder part counts as absent, not as the current directory.
    EXPECT_FALSE(CFilePath(L"none.txt").FolderExists());
    EXPECT_EQ(fs::current_path(), before);
}

TEST(CFilePath, SpecialFolders)
{
    TempDir dir;
    // Points the data, home and config variables into the temp folder, so the special folders
    // resolve there.
    ScopedEnv data("XDG_DATA_HOME", dir.PathUtf8("share"));
    ScopedEnv home("HOME", dir.PathUtf8("home"));
    ScopedEnv config("XDG_CONFIG_HOME", dir.PathUtf8("config"));

    CFilePath path(L"/elsewhere/");
    // CSIDL_LOCAL_APPDATA resolves from XDG_DATA_HOME. The file name set afterwards carries
    // subfolders, which move into the folder part.
    path.SetSpecialFolder(CSIDL_LOCAL_APPDATA);
    path.SetFileName(L"Zelk3/Cache/schemes.xml");
    EXPECT_EQ(path.GetFullPath(), dir.Path(L"share/Zelk3/Cache/schemes.xml"));
    EXPECT_EQ(path.CreateFolder(true), 0);
    EXPECT_EQ(ModeOf(dir.Path(L"share/Zelk3/Cache")), 0700u);

    // CSIDL_PERSONAL becomes Documents under HOME, and an id the code does not map, 26 here, gives
    // an empty string.
    EXPECT_EQ(CFilePath::GetSpecialFolderPath(CSIDL_PERSONAL), dir.Path(L"home/Documents/"));
    EXPECT_EQ(CFilePath::GetSpecialFolderPath(26), L"");

    CFilePath kept(L"/elsewhere/report.csv");
    // SetSpecialFolder replaces only the folder and keeps report.csv.
    kept.SetSpecialFolder(CSIDL_PERSONAL);
    EXPECT_EQ(kept.GetFullPath(), dir.Path(L"home/Documents/report.csv"));
}

TEST(CFilePath, ModulePaths)
{
    // The expected program path is read from the /proc/self/exe link and decoded from UTF-8.
    const std::wstring exe = FromUtf8(fs::read_symlink("/proc/self/exe").string());
    // A null module handle stands for the running program.
    const CFilePath program(nullptr);
    EXPECT_EQ(program.GetFullPath(), exe);

    CFilePath worker(L"/elsewhere/JScriptThread");
    // SetModuleFolder swaps in the program's folder but keeps the file name. SetModuleFileName
    // then replaces the whole path with the program's own.
    worker.SetModuleFolder();
    EXPECT_EQ(worker.GetFullPath(), program.GetFolder() + L"JScriptThread");
    worker.SetModuleFileName();
    EXPECT_EQ(worker.GetFullPath(), exe);

    // RTLD_NOLOAD returns a handle only if libc is already loaded. Passing that handle to the
    // constructor yields the library's file path.
    void* libc = ::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(CFilePath(libc).GetFileName(), L"libc.so.6");
    ::dlclose(libc);
}
