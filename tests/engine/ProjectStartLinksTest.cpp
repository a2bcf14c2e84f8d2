// Start links of the people search and of keyword searches.
#include "engine/ProjectStartLinks.h"

#include <gtest/gtest.h>

#include <set>

using Links = std::vector<std::wstring>;

// Fifty links, all different (a repeated letter pair no longer ends the
// list early), each a consonant and a vowel as the last name.
TEST(ProjectStartLinks, PeopleSearchGivesFiftyDifferentLinks)
{
    std::mt19937 random(12345);
    const Links links = PeopleSearchStartLinks(L"New+York", L"NY", random);
    ASSERT_EQ(links.size(), kPeopleSearchLinks);
    EXPECT_EQ(std::set<std::wstring>(links.begin(), links.end()).size(), links.size());
    const std::wstring head = L"usageo://bsearch?FirstName=&LastName=";
    const std::wstring tail = L"&City=New+York&State=NY";
    for (const std::wstring& link : links) {
        ASSERT_EQ(link.size(), head.size() + 2 + tail.size()) << link;
        EXPECT_EQ(link.substr(0, head.size()), head);
        EXPECT_EQ(link.substr(head.size() + 2), tail);
        EXPECT_NE(std::wstring_view(L"qwrtpsdfghklzxcvbnm").find(link[head.size()]),
                  std::wstring_view::npos);
        EXPECT_NE(std::wstring_view(L"eyuioaj").find(link[head.size() + 1]),
                  std::wstring_view::npos);
    }
}

TEST(ProjectStartLinks, SearchLinksPerPhraseLineAndEngine)
{
    struct Case
    {
        std::wstring engines;
        std::wstring phrases;
        Links links;
    };
    const Case cases[] = {
        {L"3|x|5", L"cats", {L"3:cats", L"5:cats"}},
        {L" 3|5 ", L"cats\r\n\n  dogs  \n", {L"3:cats", L"5:cats", L"3:dogs", L"5:dogs"}},
        {L"3|9|0|", L"cats", {L"3:cats"}}, // 9: no such engine
        {L"12abc|-1", L"cats", {L"12:cats"}},
        {L"3", L"  \n", {}},
        {L"", L"cats", {}},
    };
    const SearchUrlBuilder build = [](int engine, const std::wstring& phrase) {
        return engine == 9 || engine < 0 ? std::wstring() : std::to_wstring(engine) + L":" + phrase;
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchStartLinks(c.engines, c.phrases, build), c.links) << c.engines;
}
