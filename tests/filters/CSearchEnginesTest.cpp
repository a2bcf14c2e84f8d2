// The engine list: ids, groups, own domains and its XML file.
#include "filters/CSearchEngines.h"
#include "foundation/BuiltinResources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

ZK_SEARCH_ENGINE Engine(std::uint32_t id, std::wstring group = L"[de] Germany")
{
    ZK_SEARCH_ENGINE engine;
    engine.uiUniqueID = id;
    engine.csName = L"Engine " + std::to_wstring(id);
    engine.csGroup = std::move(group);
    engine.uiLinkHTTP = ZK_SEARCH_ENGINE::kLinkHttpOnly;
    engine.uiURLLevel = ZK_SEARCH_ENGINE::kDefaultUrlLevel;
    return engine;
}

} // namespace

TEST(CSearchEngines, NewEngineIdFollowsTheLastAndSkipsTakenIds)
{
    CSearchEngines list;
    EXPECT_EQ(list.AddNewEngine().uiUniqueID, 1000u);
    list.SetEngines({Engine(1004), Engine(1003), Engine(1002)});
    const ZK_SEARCH_ENGINE added = list.AddNewEngine();
    EXPECT_EQ(added.uiUniqueID, 1005u);
    EXPECT_EQ(added.csName, L"New Engine");

    ZK_SEARCH_ENGINE templ = Engine(7);
    templ.csCheckDate = L"01/02/2026";
    templ.LastError = L"timed out";
    templ.csZelkAlias = L"tpl";
    const std::wstring group = L"[!!] Popular";
    const ZK_SEARCH_ENGINE copy = list.AddNewEngine(&templ, &group);
    EXPECT_EQ(copy.uiUniqueID, 1006u);
    EXPECT_EQ(copy.csName, L"Engine 7 [COPY]");
    EXPECT_EQ(copy.csZelkAlias, L"tpl");
    EXPECT_EQ(copy.csGroup, group);
    EXPECT_TRUE(copy.csCheckDate.empty() && copy.LastError.empty());
    EXPECT_EQ(list.GetEngines()->size(), 5u);

    list.RemoveById(1003);
    list.RemoveById(4242);
    EXPECT_FALSE(list.FindById(1003));
    EXPECT_EQ(list.GetEngines()->size(), 4u);
    EXPECT_EQ(list.FindByAlias(L"TPL")->uiUniqueID, 1006u);
    EXPECT_FALSE(list.FindByAlias(L""));
}

TEST(CSearchEngines, GroupListHasSpecialAndCountryGroupsAndPrunesByExactName)
{
    CSearchEngines list;
    const auto groups = list.GetGroups();
    ASSERT_EQ(groups.size(), 255u);
    EXPECT_EQ(groups[0], L"*** All engines");
    EXPECT_EQ(groups[4], L"[--] International");
    EXPECT_EQ(groups[5], L"[ac] Ascension Island");
    EXPECT_EQ(groups[254], L"[zw] Zimbabwe");
    EXPECT_TRUE(std::is_sorted(groups.begin() + 5, groups.end()));
    EXPECT_NE(std::find(groups.begin(), groups.end(), L"[uk] United Kingdom"), groups.end());

    list.SetEngines({Engine(1), Engine(2), Engine(3, L"[FR] France")});
    list.FillGroups(true);
    EXPECT_EQ(list.GetGroups(),
              (std::vector<std::wstring>{L"*** All engines", L"[??] Unknown", L"[xx] Dead engines",
                                         L"[!!] Popular", L"[--] International",
                                         L"[de] Germany"}));
    list.AddGroup(L"[zz] Test");
    EXPECT_EQ(list.GetGroups().back(), L"[zz] Test");
}

TEST(CSearchEngines, OwnDomainIsMatchedAtTheEnginesLevel)
{
    ZK_SEARCH_ENGINE two = Engine(1);
    two.csExcludeMask = L"www.search.example";
    ZK_SEARCH_ENGINE whole = Engine(2);
    whole.csExcludeMask = L"find.other.example";
    whole.uiURLLevel = 0;
    ZK_SEARCH_ENGINE beyond = Engine(3);
    beyond.csExcludeMask = L"a.b.c.d.e.example";
    beyond.uiURLLevel = 5;
    CSearchEngines list;
    list.SetEngines({two, whole, beyond, Engine(4)});
    const struct
    {
        const wchar_t* url;
        bool own;
    } cases[] = {
        {L"http://www.search.example/x", true},
        {L"https://images.search.example/", true},
        {L"http://search.example", true},
        {L"http://search.example.net/", false},
        {L"http://find.other.example/a?b", true},
        {L"http://www.other.example/", false},
        {L"http://a.b.c.d.e.example/", false},
        {L"not a url", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.IsSearchEngineUrl(c.url), c.own) << c.url;
}

TEST(CSearchEngines, WrittenFileLeavesOutUsualValuesAndReadsBackTheSame)
{
    CSearchEngines list;
    std::string xml;
    EXPECT_FALSE(list.SaveXmlString(xml)); // an empty list is never written

    ZK_SEARCH_ENGINE usual = Engine(1000);
    usual.csName = L"Quote \" & <tag> 'x' \u00e9";
    usual.csLinkRegExp = L"/<a href=\"([^\"]+)\"/i";
    usual.csExcludeMask = L"www.usual.example";
    ZK_SEARCH_ENGINE other = Engine(1001);
    other.uiLinkHTTP = 1;
    other.uiURLLevel = 3;
    other.uiVarB_FlagPostProcess = 0x44000;
    list.SetEngines({usual, other});
    ASSERT_TRUE(list.SaveXmlString(xml));
    const std::size_t first = xml.find("<Engine ");
    const std::size_t second = xml.find("<Engine ", first + 1);
    EXPECT_EQ(xml.substr(first, second - first).find("uiLinkHTTP"), std::string::npos);
    EXPECT_EQ(xml.substr(first, second - first).find("uiURLLevel"), std::string::npos);
    EXPECT_NE(xml.find("uiLinkHTTP=\"1\" uiURLLevel=\"3\" csName="), std::string::npos);
    EXPECT_NE(xml.find("<SearchEngines CompactMode=\"1\" count=\"2\">"), std::string::npos);

    CSearchEngines read;
    ASSERT_TRUE(read.LoadXml(xml));
    ASSERT_EQ(read.GetEngines()->size(), 2u);
    EXPECT_EQ(read.GetEngines()->at(0), list.GetEngines()->at(0));
    EXPECT_EQ(read.GetEngines()->at(1), list.GetEngines()->at(1));
    EXPECT_TRUE(read.IsSearchEngineUrl(L"http://usual.example/"));

    TempDir dir;
    const std::wstring path = dir.Path() + L"/Engines.xml";
    ASSERT_TRUE(read.SaveXmlFile(path));
    std::ifstream file(std::string(path.begin(), path.end()), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str(), xml);
}

TEST(CSearchEngines, BrokenXmlKeepsTheListAndEveryReadableEngineIsKept)
{
    CSearchEngines list;
    list.SetEngines({Engine(1)});
    EXPECT_FALSE(list.LoadXml("<SearchEngines><Engine uiUniqueID=\"2\"></SearchEngines>"));
    EXPECT_FALSE(list.LoadXml("<Other/>"));
    EXPECT_TRUE(list.FindById(1));
    EXPECT_TRUE(list.LoadXml("<SearchEngines count=\"1\"><Engine uiUniqueID=\"2\"/>"
                             "<Engine uiUniqueID=\"x\"/><Engine uiUniqueID=\"3\"/>"
                             "</SearchEngines>"));
    ASSERT_EQ(list.GetEngines()->size(), 3u);
    EXPECT_EQ(list.GetEngines()->at(1).uiUniqueID, 0u);
    EXPECT_EQ(list.GetEngines()->at(2).uiLinkHTTP, 3u);
    EXPECT_EQ(list.GetEngines()->at(2).uiURLLevel, 2u);
    EXPECT_FALSE(list.LoadXml("<SearchEngines/>")); // parses: the list is now empty
    EXPECT_TRUE(list.GetEngines()->empty());
}

TEST(CSearchEngines, ShippedFileReadsBackByteForByte)
{
    const auto shipped = FindBuiltinResource("Engines.xml");
    ASSERT_TRUE(shipped);
    CSearchEngines list;
    ASSERT_TRUE(list.LoadXml(*shipped));
    EXPECT_TRUE(list.FindById(1376));
    EXPECT_TRUE(list.FindById(1000));
    std::string written;
    ASSERT_TRUE(list.SaveXmlString(written));
    EXPECT_EQ(written, std::string(*shipped));
}
