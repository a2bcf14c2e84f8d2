/*
 * Checks that RegisterProjectDefaults lays the saved last-project file over the built-in project
 * defaults, and that SaveLastProjectSettings writes that file without the project's file name.
 */
#include "app/ProjectSettingsDefaults.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// Clears the global project settings before and after each test. m_data points XDG_DATA_HOME into
// the temporary folder for the fixture's lifetime, and it is declared after m_dir, so the folder
// exists first and is removed last.
class ProjectSettingsDefaults : public ::testing::Test
{
protected:
    void SetUp() override { theProjectSettings.Clear(); }
    void TearDown() override { theProjectSettings.Clear(); }

    TempDir m_dir;
    ScopedEnv m_data{"XDG_DATA_HOME", m_dir.PathUtf8("share")};
};

TEST_F(ProjectSettingsDefaults, TheLastProjectFileIsLaidOverTheDefaults)
{
    CZelkSettings last;
    last.SetBool(L"ScanEmail", false);
    // Only ScanEmail is saved, as false; the checks then show it overriding its default while
    // other keys keep theirs.
    ASSERT_TRUE(last.SaveUserFile(kLastProjectFileName));

    RegisterProjectDefaults();
    EXPECT_FALSE(theProjectSettings.GetBool(L"ScanEmail"));
    EXPECT_TRUE(theProjectSettings.GetBool(L"AllEmails"));
    EXPECT_EQ(theProjectSettings.GetString(L"InitialUrl"), L"http://");
    EXPECT_EQ(theProjectSettings.GetString(L"SearchEngines"), L"1376|1000");
    EXPECT_EQ(theProjectSettings.GetNumber(L"ProjectLimit"), 50000);
    EXPECT_EQ(theProjectSettings.GetNumber(L"ProcessedLimit"), 25000);
    EXPECT_EQ(theProjectSettings.GetNumber(L"KeywordsActionLinks"), 2);
    // No key beyond the list has a default.
    EXPECT_FALSE(theProjectSettings.FindItem(L"UseResultsLimit"));
}

TEST_F(ProjectSettingsDefaults, TheLastProjectFileNeverNamesAProject)
{
    RegisterProjectDefaults();
    theProjectSettings.SetString(L"ProjectFileName", L"/data/customers.zelkz");
    // Only the written file drops the name; the settings in memory keep it.
    SaveLastProjectSettings();
    EXPECT_EQ(theProjectSettings.GetString(L"ProjectFileName"), L"/data/customers.zelkz");
    CZelkSettings saved;
    ASSERT_TRUE(saved.LoadUserFile(kLastProjectFileName));
    EXPECT_EQ(saved.GetString(L"ProjectFileName"), L"");
    EXPECT_TRUE(saved.GetBool(L"ScanEmail"));
}
