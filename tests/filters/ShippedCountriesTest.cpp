// The shipped countries.xml: it loads, its zones, labels and languages are
// usable as they are, and pages in the common character sets decode with it
// and name their group.
#include "filters/CCountryData.h"
#include "filters/CUsaGeoData.h"
#include "filters/CountryByCodePage.h"
#include "foundation/BuiltinResources.h"
#include "foundation/PageText.h"
#include "foundation/TextFiles.h"
#include "platform/CodePages.h"
#include "platform/Locale.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ScopedCountryData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

TEST(ShippedCountries, ZonesAreUniqueLowerCaseAndReal)
{
    ScopedCountryData data;
    const auto xml = FindBuiltinResource("countries.xml");
    EXPECT_LT(xml->size(), 1048576u); // the update's limit
    const auto tables = theCountryData.GetTables();
    std::set<std::wstring> zones;
    // Each key must be a lower-case suffix starting with a dot and must have a name. insert
    // reports false for a repeat, so a duplicated key fails.
    for (const TLD_ZONE& zone : tables->zones) {
        EXPECT_TRUE(zone.key.starts_with(L'.')) << zone.key;
        EXPECT_EQ(platform::ToLower(zone.key), zone.key);
        EXPECT_FALSE(zone.name.empty()) << zone.key;
        EXPECT_TRUE(zones.insert(zone.key).second) << zone.key << L" twice";
    }
    // Real zones, including non-Latin and xn-- spellings, must be present. Names reserved for
    // tests, examples and local use must be absent.
    for (const wchar_t* zone : {L".de", L".com", L".berlin", L".uk", L".eu", L".рф", L".xn--p1ai"})
        EXPECT_TRUE(zones.contains(zone)) << zone;
    for (const wchar_t* zone : {L".test", L".example", L".invalid", L".localhost", L".local"})
        EXPECT_FALSE(zones.contains(zone)) << zone;
}

TEST(ShippedCountries, EveryLabelNamesItsOwnConvertibleCodePage)
{
    ScopedCountryData data;
    const auto tables = theCountryData.GetTables();
    std::set<std::uint32_t> pages;
    // Looking each label up again must give its own code page, so a label listed twice with
    // different pages fails for one of its entries.
    for (const META_CHARSET& charset : tables->charsets) {
        EXPECT_EQ(platform::ToLower(charset.name), charset.name);
        std::uint32_t found = 0;
        ASSERT_TRUE(theCountryData.FindCodePage(charset.name, found));
        EXPECT_EQ(found, charset.codePage) << charset.name << L" listed twice";
        std::wstring text;
        // Decoding three ASCII bytes shows that the platform can convert each listed code page.
        EXPECT_TRUE(platform::DecodeBytes(charset.codePage, "abc", text)) << charset.codePage;
        pages.insert(charset.codePage);
    }
    // The number of distinct pages reached through labels must equal the size of the code page
    // table.
    EXPECT_EQ(pages.size(), tables->codePages.size()); // no code page without a label
    // 65001 is the UTF-8 code page, and its group is Unicode.
    EXPECT_EQ(theCountryData.GetCountryNameByCodePage(65001), L"Unicode");
}

TEST(ShippedCountries, LanguageCodesAreShortLowerCaseTags)
{
    ScopedCountryData data;
    std::set<std::wstring> codes;
    for (const TLD_ZONE& language : theCountryData.GetTables()->languages) {
        EXPECT_EQ(platform::ToLower(language.key), language.key);
        EXPECT_TRUE(codes.insert(language.key).second) << language.key;
        // start runs up to size() inclusive, and each bar position is clamped to size(), so the
        // part after the last bar is measured too. For "he|iw" the parts are he (bar 2) and iw
        // (bar clamped to 5), and then start 6 ends the loop.
        for (std::size_t start = 0; start <= language.key.size();) {
            const std::size_t bar = std::min(language.key.find(L'|', start), language.key.size());
            // Each alternative may hold at most five characters, which allows tags such as en-us.
            EXPECT_LE(bar - start, 5u) << language.key;
            start = bar + 1;
        }
    }
    for (const wchar_t* code : {L"en", L"de", L"he|iw", L"nb|no", L"en-us", L"pt-br", L"zh-tw"})
        EXPECT_TRUE(codes.contains(code)) << code;
    // "no" may appear only as an alternative inside "nb|no", never as a key of its own.
    EXPECT_FALSE(codes.contains(L"no"));
}

// Each fixture names its character set in a meta element.
TEST(ShippedCountries, PagesInCommonCharsetsDecodeAndNameTheirGroup)
{
    ScopedCountryData data;
    struct Case
    {
        const wchar_t* file;
        std::uint32_t codePage;
        const wchar_t* text;
        const wchar_t* group;
    } const cases[] = {
        {L"windows-1251.html", 1251, L"Привет, мир", L"Cyrillic"},
        {L"koi8-r.html", 20866, L"Привет, мир", L"Cyrillic"},
        {L"shift_jis.html", 932, L"こんにちは世界", L"Japanese"},
        {L"big5.html", 950, L"你好世界", L"Chinese Traditional"},
        {L"euc-kr.html", 949, L"안녕하세요", L"Korean"},
        {L"gb2312.html", 936, L"你好世界", L"Chinese Simplified"},
        {L"tis-620.html", 874, L"สวัสดี", L"Thai"},
        {L"utf-8.html", 65001, L"Grüße – 你好", L"Unicode"},
    };
    for (const Case& c : cases) {
        std::string page;
        ASSERT_TRUE(ReadFileBytes(FixturePath(std::wstring(L"charsets/") + c.file), page));
        std::uint32_t codePage = 0;
        // codePage starts at 0 and is set by DecodePageText from what the page declares.
        const std::wstring text = DecodePageText(page, codePage, L"", false);
        EXPECT_EQ(codePage, c.codePage) << c.file;
        EXPECT_NE(text.find(c.text), std::wstring::npos) << c.file;
        // The free function GetCountryNameByCodePage, not theCountryData's member, names the group
        // here.
        EXPECT_EQ(GetCountryNameByCodePage(codePage), c.group) << c.file;
    }
}

TEST(ShippedCountries, FiftyStatesAndTheDistrictWithSortedCities)
{
    // A separate CUsaGeoData loads countries.xml itself, apart from theCountryData.
    CUsaGeoData data;
    ASSERT_TRUE(data.Load(*FindBuiltinResource("countries.xml")));
    const std::vector<std::wstring> names = data.GetStateNames();
    EXPECT_EQ(names.size(), 51u);
    std::set<std::wstring> codes;
    for (const std::wstring& name : names) {
        std::wstring code;
        // The return value of GetStateCode is not checked. The code it leaves must be exactly two
        // capital letters and must not repeat.
        data.GetStateCode(name, code);
        EXPECT_TRUE(
            code.size() == 2 &&
            std::all_of(code.begin(), code.end(), [](wchar_t c) { return c >= L'A' && c <= L'Z'; }))
            << code;
        EXPECT_TRUE(codes.insert(code).second) << code;
        const std::vector<std::wstring> cities = data.GetCities(name);
        // greater_equal finds the first pair of neighbours that does not strictly increase, so
        // end() means sorted without repeats. An empty list passes.
        EXPECT_TRUE(std::adjacent_find(cities.begin(), cities.end(), std::greater_equal<>()) ==
                    cities.end())
            << name << L": not sorted and unique";
    }
    const auto texas = data.GetCities(L"Texas");
    EXPECT_TRUE(std::find(texas.begin(), texas.end(), L"Austin") != texas.end());
    std::wstring code;
    data.GetStateCode(L"District of Columbia", code);
    EXPECT_EQ(code, L"DC");
}
