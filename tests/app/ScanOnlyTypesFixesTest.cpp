/*
 * Tests the fixes to the "ScanOnlyTypes" setting. AddScanOnlyType appends an extension unless its
 * letters already appear, and ApplyScanOnlyTypesFixes adds cgi and cfm and upgrades an exact older
 * default, each fix done once per user. A program registry value such as CGIFix records a fix as
 * done. The fixture clears theAppSettings before and after each test and holds a
 * ScopedUserRegistry for the test's lifetime.
 */
#include "app/ScanOnlyTypesFixes.h"
#include "app/ProgramKey.h"
#include "filters/CFileTypeFilter.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedUserRegistry.h"

#include <gtest/gtest.h>

class ScanOnlyTypesFixes : public ::testing::Test
{
protected:
    void SetUp() override { theAppSettings.Clear(); }
    void TearDown() override { theAppSettings.Clear(); }

    ScopedUserRegistry m_registry;
};

TEST_F(ScanOnlyTypesFixes, AnExtensionIsAddedOnlyWhenItsLettersAreMissing)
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
        // The result is true exactly when the list changed. "fcgi" already contains "cgi", so the
        // match is by letters, not by whole word. An empty list gains a leading space.
        EXPECT_EQ(AddScanOnlyType(types, L"cgi"), std::wstring(c.types) != c.expected);
        EXPECT_EQ(types, c.expected);
    }
}

// Each extension is added once per user: removed later, it stays removed.
TEST_F(ScanOnlyTypesFixes, TheScannedTypesGainCgiAndCfmOnce)
{
    theAppSettings.SetString(L"ScanOnlyTypes", L"htm php");
    ApplyScanOnlyTypesFixes();
    EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), L"htm php cgi cfm");
    std::uint32_t flag = 0;
    // CGIFix set to 1 marks the fix as done, so restoring "htm php" and running again adds
    // nothing.
    EXPECT_TRUE(ReadProgramDword(L"CGIFix", flag));
    EXPECT_EQ(flag, 1u);
    theAppSettings.SetString(L"ScanOnlyTypes", L"htm php");
    ApplyScanOnlyTypesFixes();
    EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), L"htm php");
}

// A list saved by an earlier version that is exactly its default gains "htm";
// the user's own lists stay, and the upgrade is done once.
TEST_F(ScanOnlyTypesFixes, TheOlderDefaultIsUpgradedAndAUsersListKept)
{
    // The case list itself shows the rule: only an exact match of this list becomes
    // kDefaultScanOnlyTypes, and the same list with " jsp" added is kept as it is.
    const std::wstring older = L"htm? php php3 asp aspx txt pl text xml swf cgi cfm";
    const struct
    {
        std::wstring stored;
        std::wstring after;
    } cases[] = {
        {older, CFileTypeFilter::kDefaultScanOnlyTypes},
        {L"htm? php cgi cfm", L"htm? php cgi cfm"},
        {older + L" jsp", older + L" jsp"},
    };
    for (const auto& c : cases) {
        // A new registry for each case, so every case starts with the upgrade not yet recorded.
        ScopedUserRegistry registry;
        theAppSettings.SetString(L"ScanOnlyTypes", c.stored);
        ApplyScanOnlyTypesFixes();
        EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), c.after) << c.stored;
        // After the first run the upgrade is recorded, so the older list set again survives the
        // second run.
        theAppSettings.SetString(L"ScanOnlyTypes", older); // chosen by the user later
        ApplyScanOnlyTypesFixes();
        EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), older);
    }
}
