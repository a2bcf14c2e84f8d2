// The plain-text listing of engines read into the list.
#include "filters/CSearchEngines.h"

#include <gtest/gtest.h>

namespace {

// One block: the given name line, then the other 18 field lines.
std::string Block(const std::string& name, const std::string& id = "1200",
                  const std::string& linkFlags = "1327106")
{
    return name +
           "\n"
           "Fine engine. Updated: 03-04-2025 Check: 05-06-2026\n"
           "http://www.find.example.co/index.html\n"
           "http://www.find.example.co/finder.gif\n" +
           id +
           "\n"
           "4\n"
           "http://www.find.example.co/s?q=%%s||http://www.find.example.co/s?q=%%s&p=%%x\n"
           "/<a href=\\\"(http[^\\\"]+)\\\" class=r>.*?100%/i\n" +
           linkFlags +
           "\n"
           "http://www.find.example.co/s?s=%%s&f=%%f\n"
           "/of ([\\\\d,]+)/\n"
           "262146\n"
           "%%f+1\n"
           "N\n"
           "0\n"
           "N\n"
           "/name=\\\"b\\\" value=\\\"([^\\\"]+)/\n"
           "2\n"
           "{Accept-Language: de}\n";
}

} // namespace

TEST(CSearchEnginesImport, ReadsEveryFieldOfABlock)
{
    CSearchEngines list;
    // RE_MATCH_1 | RE_REPLACE_AMP | RE_DECODE | UTF-8 bit = 1327106.
    ASSERT_TRUE(list.ImportFromText("# comment\r\n" + Block("Some Engine [np] (de)")));
    ASSERT_EQ(list.GetEngines()->size(), 1u);
    const ZK_SEARCH_ENGINE& engine = list.GetEngines()->front();
    EXPECT_EQ(engine.csName, L"[de] Some Engine");
    EXPECT_EQ(engine.uiAbsentProperties, 3u);
    EXPECT_EQ(engine.csGroup, L"[de] Germany");
    EXPECT_EQ(engine.csCheckDate, L"05/06/2026");
    EXPECT_EQ(engine.csUpdateDate, L"03/04/2025");
    EXPECT_EQ(engine.csExcludeMask, L"find.example.co");
    EXPECT_EQ(engine.uiURLLevel, 3u);
    EXPECT_EQ(engine.csZelkAlias, L"finder");
    EXPECT_EQ(engine.uiUniqueID, 1200u);
    EXPECT_EQ(engine.uiLinkHTTP, 2u);
    EXPECT_EQ(engine.csFirstQueryTemplate, L"http://www.find.example.co/s?q=%%s");
    EXPECT_EQ(engine.csNextQueryTemplate, L"http://www.find.example.co/s?q=%%s&p=%%x");
    EXPECT_EQ(engine.csLinkRegExp, L"/<a href=\"(http[^\"]+)\" class=r>.*?100%%/i");
    EXPECT_EQ(engine.uiStringFormat, 2u);
    EXPECT_EQ(engine.uiLinkRegExpFlag, static_cast<std::uint32_t>(RE_MATCH_1));
    EXPECT_EQ(engine.uiLinkRegExpFlagPostProcess, 0x44000u);
    EXPECT_EQ(engine.csZelkTemplate, L"search://%%U?s=%%s&f=%%f");
    EXPECT_EQ(engine.csPagesRegExp, L"/of ([\\d,]+)/");
    EXPECT_EQ(engine.uiPagesRegExpFlag, 2u);
    EXPECT_EQ(engine.uiPagesRegExpFlagPostProcess, 0x40000u);
    EXPECT_EQ(engine.csFormula_X, L"%%f+1");
    EXPECT_EQ(engine.csVarA_RegExp, L"");
    EXPECT_EQ(engine.csFormula_Y, L"");
    EXPECT_EQ(engine.csVarB_RegExp, L"/name=\"b\" value=\"([^\"]+)/");
    EXPECT_EQ(engine.uiVarB_Flag, 2u);
    EXPECT_EQ(engine.csHTTPHeaders, L"{Accept-Language: de}");
}

TEST(CSearchEnginesImport, NameLinesChooseGroups)
{
    const struct
    {
        const char* line;
        const wchar_t* name;
        const wchar_t* group;
    } cases[] = {
        {"Popular One (!!)", L"Popular One", L"[!!] Popular"},
        {"Old One (dead)", L"Old One", L"[xx] Dead engines"},
        {"World One (--)", L"World One", L"[--] International"},
        {"Plain One", L"Plain One", L"[??] Unknown"},
        {"Odd One (qq)", L"[qq] Odd One", L"[??] Unknown"},
    };
    for (const auto& c : cases) {
        CSearchEngines list;
        ASSERT_TRUE(list.ImportFromText(Block(c.line))) << c.line;
        EXPECT_EQ(list.GetEngines()->front().csName, c.name) << c.line;
        EXPECT_EQ(list.GetEngines()->front().csGroup, c.group) << c.line;
    }
}

TEST(CSearchEnginesImport, BlocksEndAtEmptyLinesAndAnOverlongBlockFailsWhole)
{
    CSearchEngines list;
    ASSERT_TRUE(list.ImportFromText(Block("One (de)", "1") + "\n\n\n" + Block("Two", "2", "2")));
    ASSERT_EQ(list.GetEngines()->size(), 2u);
    EXPECT_EQ(list.GetEngines()->at(1).uiUniqueID, 2u);
    EXPECT_EQ(list.GetEngines()->at(1).uiStringFormat, 1u);
    EXPECT_EQ(list.GetEngines()->at(1).csGroup, L"[??] Unknown");

    int failed = 0, line = 0;
    // Lines count from the file's first, blank ones before the listing too.
    EXPECT_FALSE(list.ImportFromText(
        "\r\n\n" + Block("Three", "3") + "\n" + Block("Four", "4") + "one line too many\n", &failed,
        &line));
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(line, 42);
    EXPECT_EQ(list.GetEngines()->size(), 2u); // the old list stays
}

// Listings come as UTF-8 (with or without a byte-order mark) or, from older
// tools, in Windows-1252; each reads to the same names.
TEST(CSearchEnginesImport, UnicodeAndWindows1252ListingsReadAlike)
{
    const std::string cases[] = {"M\xC3\xBCller Suche", "\xEF\xBB\xBFM\xC3\xBCller Suche",
                                 "M\xFCller Suche"};
    for (const std::string& name : cases) {
        CSearchEngines list;
        ASSERT_TRUE(list.ImportFromText(Block(name))) << name;
        EXPECT_EQ(list.GetEngines()->at(0).csName, L"M\u00FCller Suche") << name;
    }
}
