#include "filters/CUserAgentList.h"

#include "foundation/BuiltinResources.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const std::vector<UA_ITEM>& items)
{
    std::vector<std::wstring> texts;
    for (const UA_ITEM& item : items)
        texts.push_back(item.text + L"|" + item.description);
    return texts;
}

} // namespace

// Random agents and custom texts in file order; entries of another type or
// without a text are left out.
TEST(CUserAgentList, AgentsByType)
{
    CUserAgentList list;
    ASSERT_TRUE(list.LoadAgents(R"(<?xml version="1.0"?>
<useragents>
  <user-agent><String> Agent/1 </String><Type>R</Type><Description>First</Description></user-agent>
  <user-agent><String>Text/1</String><Type>B</Type><Description>Custom</Description></user-agent>
  <user-agent><String>Bot/1</String><Type>X</Type><Description>Other</Description></user-agent>
  <user-agent><Type>R</Type><Description>No text</Description></user-agent>
  <user-agent><String>Agent/2 (ü)</String><Type>R</Type></user-agent>
</useragents>)"));
    EXPECT_EQ(Texts(list.GetList(true)),
              (std::vector<std::wstring>{L"Agent/1|First", L"Agent/2 (ü)|"}));
    EXPECT_EQ(Texts(list.GetList(false)), (std::vector<std::wstring>{L"Text/1|Custom"}));
}

// A text with a line break or a tab would break the request's header: such
// entries are left out, the others kept in order.
TEST(CUserAgentList, AgentsThatCannotBeSentAreSkipped)
{
    std::string xml;
    ASSERT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/filters/UserAgents.xml")), xml));
    CUserAgentList list;
    ASSERT_TRUE(list.LoadAgents(xml));
    EXPECT_EQ(Texts(list.GetList(true)),
              (std::vector<std::wstring>{L"RandomAgent/1.0|First random",
                                         L"RandomAgent/2.0|Second random"}));
    EXPECT_EQ(Texts(list.GetList(false)),
              (std::vector<std::wstring>{L"BrowserText/9.1|A browser",
                                         L"AnotherBrowser/3.0|Another browser"}));
    for (const wchar_t* text : {L"A\rB", L"A\x7f", L"", L"A\nB"})
        EXPECT_FALSE(CUserAgentList::IsSendableAgent(text));
    EXPECT_TRUE(CUserAgentList::IsSendableAgent(L"Agent/1 (ü; x)"));
}

// A text that is not such a file leaves the lists as they were.
TEST(CUserAgentList, UnreadableFileKeepsTheLists)
{
    CUserAgentList list;
    ASSERT_TRUE(list.LoadAgents(
        "<useragents><user-agent><String>A/1</String><Type>R</Type></user-agent></useragents>"));
    for (const char* text : {"", "<useragents><user-agent>", "<agents/>", "not xml"}) {
        EXPECT_FALSE(list.LoadAgents(text)) << text;
        EXPECT_EQ(list.GetList(true).size(), 1u) << text;
    }
    EXPECT_TRUE(list.LoadAgents("<useragents/>"));
    EXPECT_TRUE(list.GetList(true).empty());
}

// The built-in copy offers desktop and mobile agents, each with a name.
TEST(CUserAgentList, BuiltinCopy)
{
    const auto xml = FindBuiltinResource("UserAgents.xml");
    ASSERT_TRUE(xml.has_value());
    CUserAgentList list;
    ASSERT_TRUE(list.LoadAgents(*xml));
    const std::vector<UA_ITEM> random = list.GetList(true);
    EXPECT_GE(random.size(), 10u);
    EXPECT_FALSE(list.GetList(false).empty());
    bool mobile = false, desktop = false;
    for (const UA_ITEM& item : random) {
        EXPECT_FALSE(item.description.empty()) << testing::PrintToString(item.text);
        mobile = mobile || item.text.find(L"Mobile") != std::wstring::npos;
        desktop = desktop || item.text.find(L"Windows NT") != std::wstring::npos;
    }
    EXPECT_TRUE(mobile);
    EXPECT_TRUE(desktop);
}
