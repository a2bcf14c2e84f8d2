/*
 * Checks that SaveAppSettings and LoadAppSettings keep theAppSettings in a per-user folder under
 * XDG_DATA_HOME, and that the first save creates the folder private. It also checks that later
 * saves leave alone a settings file that failed to load. ScopedEnv points XDG_DATA_HOME into a
 * TempDir. Each test clears the shared theAppSettings at its end.
 */
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

TEST(GlobalSettings, SaveAppSettingsMakesTheUserFolderOnFirstStart)
{
    TempDir dir;
    ScopedEnv env("XDG_DATA_HOME", dir.PathUtf8("share"));
    theAppSettings.Clear();
    theAppSettings.SetNumber(L"MaxThreads", 1);
    SaveAppSettings();

    struct stat st
    {
    };
    ASSERT_EQ(::stat(dir.PathUtf8("share/Zelk3/Zelk3_Settings.xml").c_str(), &st), 0);
    // The file may be read and written by its owner only, and the folder checked next is
    // owner-only too, 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.PathUtf8("share/Zelk3").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    CZelkSettings loaded;
    ASSERT_TRUE(loaded.LoadUserFile(L"Zelk3_Settings.xml"));
    EXPECT_EQ(loaded.GetNumber(L"MaxThreads"), 1);
    // A file that was never written fails to load. A name containing ".." is refused, and nothing
    // is written outside the folder.
    EXPECT_FALSE(loaded.LoadUserFile(L"Zelk3_LastProject.xml"));
    EXPECT_FALSE(loaded.SaveUserFile(L"../escaped.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir.PathUtf8("share/escaped.xml")));
    theAppSettings.Clear();
}

TEST(GlobalSettings, AnUnreadableSettingsFileIsNeverOverwritten)
{
    TempDir dir;
    ScopedEnv env("XDG_DATA_HOME", dir.PathUtf8("share"));
    std::filesystem::create_directories(dir.PathUtf8("share/Zelk3"));
    // Cut short, and well formed but another program's document.
    for (const std::string damaged :
         {"<Zelk_Settings><Item type=\"1\" name=\"MaxThreads\" uValue=",
          "<?xml version=\"1.0\"?><Settings><Item type=\"1\" name=\"MaxThreads\" "
          "uValue=\"9\"/></Settings>"}) {
        ASSERT_TRUE(WriteFileAtomically(dir.Path(L"share/Zelk3/Zelk3_Settings.xml"), damaged));
        theAppSettings.Clear();
        theAppSettings.SetNumber(L"MaxThreads", 10);
        // A file that fails to load leaves the values in memory as they were.
        EXPECT_FALSE(LoadAppSettings()) << damaged;
        EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 10);
        theAppSettings.SetNumber(L"MaxThreads", 20);
        // After that failed load, saving must not replace the damaged file, so its bytes stay the
        // same.
        SaveAppSettings();
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(dir.Path(L"share/Zelk3/Zelk3_Settings.xml"), bytes));
        EXPECT_EQ(bytes, damaged);
    }

    // A readable file at the next start is written again.
    std::filesystem::remove(dir.PathUtf8("share/Zelk3/Zelk3_Settings.xml"));
    // A missing file also fails to load, but unlike a damaged one it does not block the next save.
    EXPECT_FALSE(LoadAppSettings());
    SaveAppSettings();
    ASSERT_TRUE(LoadAppSettings());
    // 20 is the value set in the loop's last pass; it is saved here and read back.
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 20);
    theAppSettings.Clear();
}
