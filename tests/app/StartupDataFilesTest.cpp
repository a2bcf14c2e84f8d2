#include "app/StartupDataFiles.h"
#include "engine/CZelkManagerBase.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkRegExpParser.h"

#include <gtest/gtest.h>

// A data file goes to the loader of its kind by name; the loader's answer is
// the file's.
TEST(StartupDataFiles, TheSchemesFileReachesTheSchemesReader)
{
    theZelkManager.DeleteAll();
    std::string valid;
    ASSERT_TRUE(ReadFileBytes(FromUtf8(ZELK_TEST_FIXTURES "/schemes/valid.xml"), valid));
    EXPECT_FALSE(ApplyDataFile("schemes.xml", "<Global><Scheme"));
    EXPECT_FALSE(ApplyDataFile("unknown.xml", valid));
    ASSERT_TRUE(ApplyDataFile("schemes.xml", valid));
    CZelkRegExpParser* mail = nullptr;
    EXPECT_TRUE(theZelkManager.Lookup(L"Mail", mail));
    theZelkManager.DeleteAll();
}
