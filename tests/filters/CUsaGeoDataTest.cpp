// The United States geography: which states a file gives, their codes and
// cities, and texts that keep the earlier states.
#include "filters/CUsaGeoData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

// Only both Texas entries and Ohio qualify: No code has no value, the next has an empty name, Tx
// has a lower-case letter, T& (once &amp; is read) is not two letters, and TXX has three.
constexpr char kData[] = R"xml(<COUNTRIES><usageo>
  <state name="Texas" value="TX"><city name="Austin"/><city name=""/><city name="Dallas"/></state>
  <state name="No code"><city name="Lost"/></state>
  <state name="" value="NC"><city name="Lost"/></state>
  <state name="Mixed" value="Tx"/>
  <state name="Markup" value="T&amp;"/>
  <state name="Long" value="TXX"/>
  <state name="Texas" value="TT"><city name="Second"/></state>
  <state name="Ohio" value="OH"/>
</usageo></COUNTRIES>)xml";

// Starts from (unchanged) so a test can see that a failed lookup leaves the output string alone.
std::wstring Code(const CUsaGeoData& data, const wchar_t* name)
{
    std::wstring code = L"(unchanged)";
    data.GetStateCode(name, code);
    return code;
}

} // namespace

TEST(CUsaGeoData, LoadKeepsStatesWithANameAndATwoLetterCode)
{
    CUsaGeoData data;
    ASSERT_TRUE(data.Load(std::string_view(kData)));
    // The name list keeps both Texas entries, in file order.
    EXPECT_EQ(data.GetStateNames(), (Texts{L"Texas", L"Texas", L"Ohio"}));
    // The first of two states of one name counts; names compare exactly.
    EXPECT_EQ(data.GetCities(L"Texas"), (Texts{L"Austin", L"", L"Dallas"}));
    // texas finds nothing, and Ohio, which has no city elements, gives an empty list.
    EXPECT_EQ(data.GetCities(L"texas"), Texts{});
    EXPECT_EQ(data.GetCities(L"Ohio"), Texts{});
    EXPECT_EQ(Code(data, L"Texas"), L"TX");
    EXPECT_EQ(Code(data, L"Ohio"), L"OH");
    for (const wchar_t* unknown : {L"texas", L"No code", L"Mixed", L"Markup", L"Long", L""})
        EXPECT_EQ(Code(data, unknown), L"(unchanged)") << unknown;
}

TEST(CUsaGeoData, TextsWithoutStatesKeepTheEarlierOnes)
{
    CUsaGeoData data;
    ASSERT_TRUE(data.Load(std::string_view(kData)));
    // Each text lacks a usable state: it is empty, not XML, has no states, has a root other than
    // COUNTRIES, or has a state without a value; each Load fails and the three states stay.
    for (const char* text : {"", "not xml", "<COUNTRIES/>", "<COUNTRIES><usageo/></COUNTRIES>",
                             "<OTHER><usageo><state name=\"A\" value=\"AA\"/></usageo></OTHER>",
                             "<COUNTRIES><usageo><state name=\"A\"/></usageo></COUNTRIES>"})
        EXPECT_FALSE(data.Load(std::string_view(text))) << text;
    EXPECT_EQ(data.GetStateNames().size(), 3u);
    // A successful load, here from a wide string, replaces the earlier states rather than adding
    // to them.
    ASSERT_TRUE(data.Load(std::wstring_view(
        L"<COUNTRIES><usageo><state name=\"Utah\" value=\"UT\"/></usageo></COUNTRIES>")));
    EXPECT_EQ(data.GetStateNames(), Texts{L"Utah"});
}
