#include "app/ProgramKey.h"
#include "app/ScanOnlyTypesFixes.h"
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
    EXPECT_TRUE(ReadProgramDword(L"CGIFix", flag));
    EXPECT_EQ(flag, 1u);
    theAppSettings.SetString(L"ScanOnlyTypes", L"htm php");
    ApplyScanOnlyTypesFixes();
    EXPECT_EQ(theAppSettings.GetString(L"ScanOnlyTypes"), L"htm php");
}

