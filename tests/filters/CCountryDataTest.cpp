// The country data: what a file makes of the lists and the code-page map,
// the lookups, and files that are not read.
#include "filters/CCountryData.h"

#include "foundation/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The data holds entries that lack something on purpose: a group without a code, one with an empty
// name, a code page that is not a number, an unconverted one, a zone without a domain and a
// language without a name. The tests below show which of them the loader drops.
constexpr char kData[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<COUNTRIES>
  <item name="Western" code="WE">
    <codepage value="1252"><cname value="windows-1252"/><cname value="latin1"/></codepage>
  </item>
  <item name="No code"><codepage value="1251"><cname value="nocode-1251"/></codepage></item>
  <item name="" code="EM"><codepage value="1250"><cname value="empty-name"/></codepage></item>
  <item name="Cyrillic" code="CY">
    <codepage value="1251"><cname value="windows-1251"/></codepage>
    <codepage value="abc"><cname value="unreadable"/></codepage>
    <codepage value="12345"><cname value="unconverted"/></codepage>
  </item>
  <item name="Second Western" code="W2"><codepage value="1252"><cname value="cp1252"/></codepage></item>
  <tld>
    <zone zDomain=".de" zName="Germany"/>
    <zone zDomain=".xx" zName=""/>
    <zone zName="No domain"/>
  </tld>
  <languages>
    <lcode code="zh" lname="Chinese"/>
    <lcode code="zh-tw" lname="Chinese (Taiwan)"/>
    <lcode code="x"/>
  </languages>
</COUNTRIES>)xml";

// Joins each key and name as key=name so a whole list, order included, compares in one
// expectation.
std::vector<std::wstring> Keys(const std::vector<TLD_ZONE>& entries)
{
    std::vector<std::wstring> keys;
    for (const TLD_ZONE& entry : entries)
        keys.push_back(entry.key + L"=" + entry.name);
    return keys;
}

// Returns 0 when the lookup fails, so a 0 in the table below means not found.
std::uint32_t CodePage(const CCountryData& data, const wchar_t* name)
{
    std::uint32_t codePage = 0;
    return data.FindCodePage(name, codePage) ? codePage : 0;
}

} // namespace

TEST(CCountryData, LoadKeepsTheEntriesThatHoldWhatTheyNeed)
{
    CCountryData data;
    ASSERT_TRUE(data.Load(kData));
    ASSERT_TRUE(data.Load(kData)); // a second load replaces, never doubles
    const auto tables = data.GetTables();
    EXPECT_EQ(Keys(tables->countries),
              (std::vector<std::wstring>{L"WE=Western", L"CY=Cyrillic", L"W2=Second Western"}));
    EXPECT_EQ(Keys(tables->zones), (std::vector<std::wstring>{L".de=Germany", L".xx="}));
    EXPECT_EQ(Keys(tables->languages),
              (std::vector<std::wstring>{L"zh=Chinese", L"zh-tw=Chinese (Taiwan)"}));
    // Four names survive: windows-1252 and latin1 from Western, windows-1251 from Cyrillic, and
    // cp1252 from Second Western. The names under the codeless group, the nameless group and the
    // unreadable and unconverted code pages are dropped.
    EXPECT_EQ(tables->charsets.size(), 4u);
}

TEST(CCountryData, LookupsFollowTheFile)
{
    CCountryData data;
    ASSERT_TRUE(data.Load(kData));
    struct Case
    {
        const wchar_t* name;
        std::uint32_t codePage; // 0: not found
    } const cases[] = {
        {L"WINDOWS-1251", 1251}, {L"latin1", 1252},  {L"cp1252", 1252},   {L"nocode-1251", 0},
        {L"empty-name", 0},      {L"unreadable", 0}, {L"unconverted", 0}, {L"", 0},
    };
    // Name lookups ignore case (WINDOWS-1251 finds windows-1251), and an empty name finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(CodePage(data, c.name), c.codePage) << c.name;

    // The last group that lists a code page names it.
    EXPECT_EQ(data.GetCountryNameByCodePage(1252), L"Second Western");
    EXPECT_EQ(data.GetCountryNameByCodePage(1251), L"Cyrillic");
    // Code page 1250 appears only in the nameless group, which the loader dropped, so no country
    // name is found.
    EXPECT_EQ(data.GetCountryNameByCodePage(1250), L"");

    std::unordered_set<std::uint32_t> pages;
    data.AddCountryCodePages(pages, L"cy"); // codes count case
    EXPECT_TRUE(pages.empty());
    data.AddCountryCodePages(pages, L"CY");
    data.AddCountryCodePages(pages, L"W2");
    EXPECT_EQ(pages, (std::unordered_set<std::uint32_t>{1251, 1252}));

    std::unordered_set<std::wstring> zones;
    // Only zones with a domain count; .xx stays even though its name is empty.
    EXPECT_EQ(data.FillTldSet(zones), 2);
    EXPECT_EQ(zones, (std::unordered_set<std::wstring>{L".de", L".xx"}));
}

TEST(CCountryData, TextsThatAreNotTheFileKeepTheData)
{
    CCountryData data;
    ASSERT_TRUE(data.Load(kData));
    // Each failed load leaves the earlier tables in place, as the count of three countries
    // afterwards shows.
    for (const char* text : {"", "not xml", "<COUNTRIES><item>", "<OTHER/>"})
        EXPECT_FALSE(data.Load(std::string_view(text))) << text;
    EXPECT_EQ(data.GetTables()->countries.size(), 3u);

    // The update delivers UTF-16 with its byte-order mark.
    const std::string utf16 = "\xFF\xFE" + ToUtf16LeBytes(FromUtf8(kData).substr(38));
    ASSERT_TRUE(data.Load(utf16));
    EXPECT_EQ(data.GetCountryNameByCodePage(1251), L"Cyrillic");
    // A valid but empty root replaces the earlier tables, leaving the charset map empty.
    ASSERT_TRUE(data.Load(std::wstring_view(L"<COUNTRIES/>")));
    EXPECT_TRUE(data.GetTables()->charsets.empty());
}
