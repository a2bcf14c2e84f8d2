#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(TextFiles, AtomicWriteReplacesAndIsPrivate)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"a.xml");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "\xef\xbb\xbfsecond \xc3\xa9"));
    EXPECT_EQ(ReadUtf8TextFile(path), L"\uFEFFsecond \u00e9");
    struct stat st{};
    ASSERT_EQ(::stat(ToUtf8(path).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(ToUtf8(dir.Path())), fs::directory_iterator()), 1);
}

TEST(TextFiles, FailedWriteLeavesNothingBehind)
{
    TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir.Path(L"missing/sub/a.xml"), "x"));
    EXPECT_EQ(ReadUtf8TextFile(dir.Path(L"missing.xml")), L"");
}

// What a save killed between its temporary file and the rename leaves.
TEST(TextFiles, StaleTemporariesOfAFileAreRemoved)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"registry.xml");
    const char* const stale[] = {"registry.xml.a1B2c3", "registry.xml.XXXXXX"};
    const char* const kept[] = {"registry.xml",       "registry.xml.damaged",
                                "registry.xml.a1B2c", "registry.xml.a1B2c3d",
                                "other.xml.a1B2c3",   "registry.xmla1B2c3"};
    for (const char* name : stale)
        ASSERT_TRUE(WriteFileAtomically(dir.Path(FromUtf8(name)), "x"));
    for (const char* name : kept)
        ASSERT_TRUE(WriteFileAtomically(dir.Path(FromUtf8(name)), "x"));
    RemoveStaleTemporaries(path);
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(dir.PathUtf8(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(dir.PathUtf8(name))) << name;
    RemoveStaleTemporaries(dir.Path(L"missing/registry.xml")); // no folder: nothing to do
}

TEST(TextFiles, StreamedWriteCommitsWholeOrLeavesTheOldFile)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"big.xml");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    const std::string chunk(70000, 'x');
    // A producer that fails midway (an error or a cancel) after many bytes.
    EXPECT_FALSE(WriteFileAtomically(path, [&](AtomicFileSink& sink) {
        return sink.Write(chunk) && sink.Write("tail") && false;
    }));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(ToUtf8(dir.Path())), fs::directory_iterator()),
              1);

    ASSERT_TRUE(WriteFileAtomically(path, [&](AtomicFileSink& sink) {
        for (int i = 0; i < 3; ++i)
            if (!sink.Write("ab") || !sink.Write(chunk))
                return false;
        return true;
    }));
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "ab" + chunk + "ab" + chunk + "ab" + chunk);
}

TEST(UserFolders, DataFolderFollowsXdgAndIsPrivate)
{
    TempDir dir;
    ScopedEnv env("XDG_DATA_HOME", ToUtf8(dir.Path(L"share")));
    const std::wstring folder = UserDataFolder();
    EXPECT_EQ(folder, dir.Path(L"share/Zelk3/"));
    struct stat st{};
    ASSERT_EQ(::stat(ToUtf8(folder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(UserFolders, NamesFromDataStayInside)
{
    EXPECT_TRUE(IsSafeFileName(L"EmailAddresses.data.xml"));
    for (const wchar_t* bad : {L"", L".", L"..", L"a/b", L"..\\x", L"/etc"})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
    EXPECT_TRUE(IsPathInside(L"/d/Zelk3/", L"/d/Zelk3/parsers/x.so"));
    EXPECT_FALSE(IsPathInside(L"/d/Zelk3/", L"/d/Zelk3/../x.so"));
    EXPECT_FALSE(IsPathInside(L"/d/Zelk3/", L"/d/Zelk3/"));
}
