#include "app/StartupDataFiles.h"
#include "engine/CZelkManagerBase.h"
#include "filters/CCountryData.h"
#include "filters/CUsaGeoData.h"
#include "filters/CFilterUserAgent.h"
#include "filters/CUserAgentList.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkRegExpParser.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

// A data file goes to the loader of its kind by name; the loader's answer is
// the file's.
TEST(StartupDataFiles, TheSchemesFileReachesTheSchemesReader)
{
    theZelkManager.DeleteAll();
    std::string valid;
    ASSERT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/schemes/valid.xml")), valid));
    EXPECT_FALSE(ApplyDataFile("schemes.xml", "<Global><Scheme", DataFileOrigin::Builtin));
    EXPECT_FALSE(ApplyDataFile("unknown.xml", valid, DataFileOrigin::Builtin));
    ASSERT_TRUE(ApplyDataFile("schemes.xml", valid, DataFileOrigin::Update));
    CZelkRegExpParser* mail = nullptr;
    EXPECT_TRUE(theZelkManager.Lookup(L"Mail", mail));
    theZelkManager.DeleteAll();
}

// Only the user's own schemes may load external parser libraries: a file
// from the update refuses them.
TEST(StartupDataFiles, UpdatedSchemesCannotNameExternalParsers)
{
    theZelkManager.DeleteAll();
    std::string external;
    ASSERT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/schemes/valid.xml")), external));
    const std::string mail = "<Info alias=\"Mail\"";
    ASSERT_NE(external.find(mail), std::string::npos);
    external.insert(external.find(mail) + mail.size(), " externalparser=\"p.so\"");
    EXPECT_FALSE(ApplyDataFile("schemes.xml", external, DataFileOrigin::Update));
    EXPECT_TRUE(ApplyDataFile("schemes.xml", external, DataFileOrigin::Builtin));
    EXPECT_TRUE(HasDataFileLoader("countries.xml"));
    EXPECT_TRUE(HasDataFileLoader("settings.xml"));
    theZelkManager.DeleteAll();
}

// The user agents reach the settings page's lists and the downloads' pool;
// a file that cannot be read leaves both as they were.
TEST(StartupDataFiles, TheUserAgentsFileReachesBothLists)
{
    const std::string xml = "<useragents><user-agent><String>Test/1</String><Type>R</Type>"
                            "<Description>Test</Description></user-agent></useragents>";
    ASSERT_TRUE(ApplyDataFile("UserAgents.xml", xml, DataFileOrigin::Update));
    EXPECT_FALSE(ApplyDataFile("UserAgents.xml", "<useragents>", DataFileOrigin::Update));
    ASSERT_EQ(theUserAgentList.GetList(true).size(), 1u);
    EXPECT_EQ(theUserAgentList.GetList(true)[0].text, L"Test/1");

    theAppSettings.SetBool(L"MaskUserAgent", true);
    theAppSettings.SetBool(L"UA_RandomMask", true);
    theFilterUserAgent.LoadSettings();
    std::wstring agent = L"Own/1";
    theFilterUserAgent.GetUserAgent(L"www.example.com", agent);
    EXPECT_EQ(agent, L"Test/1");
    theAppSettings.Clear();
    theFilterUserAgent.LoadSettings();
    ASSERT_TRUE(ApplyBuiltinDataFile("UserAgents.xml"));
    EXPECT_GE(theUserAgentList.GetList(true).size(), 10u);
    theZelkManager.DeleteAll();
}

// The countries file reaches the country data and the states; it counts as
// loaded only when both took it, and a text that is not the file leaves
// both as they were.
TEST(StartupDataFiles, TheCountriesFileReachesTheCountryDataAndTheStates)
{
    const std::string groups = "<item name=\"Test\" code=\"t\"><codepage value=\"1251\">"
                               "<cname value=\"x-test\"/></codepage></item>";
    const std::string states = "<usageo><state name=\"Test State\" value=\"TS\"/></usageo>";
    EXPECT_FALSE(ApplyDataFile("countries.xml", "<COUNTRIES>" + groups + "</COUNTRIES>",
                               DataFileOrigin::Update));
    ASSERT_TRUE(ApplyDataFile("countries.xml", "<COUNTRIES>" + groups + states + "</COUNTRIES>",
                             DataFileOrigin::Update));
    EXPECT_FALSE(ApplyDataFile("countries.xml", "<COUNTRIES><item", DataFileOrigin::Update));
    EXPECT_EQ(theCountryData.GetCountryNameByCodePage(1251), L"Test");
    EXPECT_EQ(theUsaGeoData.GetStateNames(), std::vector<std::wstring>{L"Test State"});
    ASSERT_TRUE(ApplyBuiltinDataFile("countries.xml"));
    EXPECT_EQ(theCountryData.GetCountryNameByCodePage(1251), L"Cyrillic");
    EXPECT_EQ(theUsaGeoData.GetStateNames().size(), 51u);
    theCountryData.Clear();
    theUsaGeoData.Clear();
    theZelkManager.DeleteAll();
}
