#include "foundation/WildcardMatch.h"

#include <gtest/gtest.h>

TEST(WildcardMatch, TableOfMasks)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* mask;
        bool match;
    } cases[] = {
        {L"Index.HTML", L"*.html", true},
        {L"Index.HTML", L"index.html", false}, // a plain mask keeps case
        {L"Index.HTML", L"Index.HTML", true},
        {L"axxbyyc", L"a*b*c", true},
        {L"abc", L"a*b*c", true},
        {L"acb", L"a*b*c", false},
        {L"ab", L"ab?", false},
        {L"ab", L"ab*", true},
        {L"abc", L"ab?", true},
        {L"", L"", true},
        {L"a", L"", false},
        {L"", L"*", true},
        {L"", L"?", false},
        {L"abc", L"***", true},
        {L"abc", L"abc*", true},
        {L"xabc", L"abc", false}, // anchored at both ends
        {L"abcx", L"a*c", false},
        {L"aaab", L"*ab", true}, // needs a retry past the first 'a'
        {L"mississippi", L"*sip*", true},
        {L"mississippi", L"m*iss*ppi", true},
        {L"mississippi", L"m*x*", false},
        {L"http://www.example.com/a", L"http://*.example.com/*", true},
        {L"http://example.com/a", L"http://*.example.com/*", false},
        {L"ÉTÉ.PDF", L"été.*", true}, // case folded beyond ASCII
        {L"a?c", L"a?c", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.text, c.mask), c.match) << c.text << " ~ " << c.mask;
}

TEST(WildcardMatch, NullIsNoMatch)
{
    EXPECT_FALSE(WildcardMatch(nullptr, L"*"));
    EXPECT_FALSE(WildcardMatch(L"", nullptr));
}
