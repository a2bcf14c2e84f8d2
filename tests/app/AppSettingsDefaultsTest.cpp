/*
 * Tests the program's default settings. The tests cover what RegisterAppDefaults puts into a fresh
 * profile and the per-MIME-type letter string. They also cover AddScanOnlyType's rule for
 * appending an extension, and ApplyScanOnlyTypesFixes, which appends cgi and cfm once and then
 * sets CGIFix in the program key. Each test clears the process-wide app settings before and after
 * it runs.
 */
#include "app/AppSettingsDefaults.h"
#include "app/ProgramKey.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedUserRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

class AppSettingsDefaults : public ::testing::Test
{
protected:
    void SetUp() override { theAppSettings.Clear(); }
    void TearDown() override { theAppSettings.Clear(); }

    ScopedUserRegistry m_registry;
};

TEST_F(AppSettingsDefaults, AFreshProfileReadsTheDefaults)
{
    RegisterAppDefaults();
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 10);
    EXPECT_EQ(theAppSettings.GetNumber(L"DLTimeout"), 60);
    EXPECT_EQ(theAppSettings.GetNumber(L"AutoSavePeriod"), 10);
    EXPECT_EQ(theAppSettings.GetNumber(L"ConnectionType"), 21);
    EXPECT_EQ(theAppSettings.GetNumber(L"NumParsingThreads"), 50);
    EXPECT_TRUE(theAppSettings.GetBool(L"AlwaysShowTrayIcon"));
    EXPECT_FALSE(theAppSettings.GetBool(L"CloseToTray"));
    // The anti-spam default is a single tab-separated entry.
    EXPECT_EQ(theAppSettings.GetString(L"AntiSpamList"), L"< default >\t10\t15\t0");
    EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"),
              L"htm htm? php php3 asp aspx txt pl text xml swf cgi cfm");
    // Six URL masks, each ended by a line break.
    const std::wstring blackList = theAppSettings.GetString(L"BlackListContains");
    EXPECT_EQ(std::count(blackList.begin(), blackList.end(), L'\n'), 6);
    EXPECT_TRUE(blackList.ends_with(L"*spampoison*\r\n"));
    // The update servers are stored scrambled, four lines.
    EXPECT_EQ(theAppSettings.GetString(L"UpdateServers").find(L"update1"), std::wstring::npos);
    const std::wstring servers = theAppSettings.GetScrambledString(L"UpdateServers");
    EXPECT_EQ(std::count(servers.begin(), servers.end(), L'\n'), 4);
    EXPECT_TRUE(servers.starts_with(L"https://update1."));
}

// One letter per MIME type: the text types and the few application types
// the program reads, Flash among them since it converts Flash to HTML.
TEST_F(AppSettingsDefaults, MimeAllowedHasALetterPerMimeType)
{
    const std::wstring letters = DefaultMimeAllowed();
    // Both the length and the count of Y letters are pinned, and the index checks pin letters on
    // each side.
    ASSERT_EQ(letters.size(), 448u);
    EXPECT_EQ(std::count(letters.begin(), letters.end(), L'Y'), 72);
    EXPECT_EQ(std::count(letters.begin(), letters.end(), L'N'), 448 - 72);
    for (const std::size_t allowed : {6u, 213u, 243u, 352u, 405u, 438u, 439u})
        EXPECT_EQ(letters[allowed], L'Y') << allowed;
    for (const std::size_t refused : {0u, 212u, 291u, 351u, 406u, 447u})
        EXPECT_EQ(letters[refused], L'N') << refused;
}

TEST_F(AppSettingsDefaults, AnExtensionIsAddedOnlyWhenItsLettersAreMissing)
{
    const struct
    {
        const wchar_t* types;
        const wchar_t* expected;
    } cases[] = {
        {L"htm php", L"htm php cgi"},
        {L"htm cgi", L"htm cgi"},
        {L"htm fcgi", L"htm fcgi"},
        {L"", L" cgi"},
    };
    for (const auto& c : cases) {
        std::wstring types = c.types;
        // The return value is true only when the list changed. htm cgi and htm fcgi stay as they
        // are, because cgi already appears as text in each, so the match is on the letters, not on
        // whole words. An empty list gains a leading space before the extension.
        EXPECT_EQ(AddScanOnlyType(types, L"cgi"), std::wstring(c.types) != c.expected);
        EXPECT_EQ(types, c.expected);
    }
}

// Each extension is added once per user: removed later, it stays removed.
TEST_F(AppSettingsDefaults, TheScannedTypesGainCgiAndCfmOnce)
{
    theAppSettings.SetString(L"ScanOnlyTypes", L"htm php");
    // With neither extension present, cgi then cfm is appended and the flag is set to 1.
    ApplyScanOnlyTypesFixes();
    EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), L"htm php cgi cfm");
    std::uint32_t flag = 0;
    EXPECT_TRUE(ReadProgramDword(L"CGIFix", flag));
    EXPECT_EQ(flag, 1u);
    // Once the flag is set, a list without them is left alone, so a user's removal holds.
    theAppSettings.SetString(L"ScanOnlyTypes", L"htm php");
    ApplyScanOnlyTypesFixes();
    EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), L"htm php");
}
