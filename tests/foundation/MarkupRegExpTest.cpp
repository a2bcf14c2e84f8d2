#include "foundation/MarkupRegExp.h"

#include <gtest/gtest.h>

#include <string>

TEST(MarkupRegExp, EndOfLastClosingTag)
{
    struct Case
    {
        std::wstring text;
        std::size_t end;
    } cases[] = {
        {L"<script>a</script>b", 18},
        {L"</script>x</SCRIPT >y", 20},
        {L"< / Script\n type=x>z<a href='/x'>", 19},
        {L"</script>1 < 2</script", 9},     // the last one never closes
        {L"<script>a</scriptum>b", 20},     // the expressions accept any letters after the name
        {L"<script>a", 0},
        {L"</style>", 0},
        {L"a/b>c/script>", 0},
        {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndOfLastClosingTag(c.text, L"script"), c.end) << c.text;
}

TEST(MarkupRegExp, ReplacementsStopAtTheLastTag)
{
    std::wstring text = L"<b>x</b> 1 < 2 <i and more";
    EXPECT_TRUE(ReplaceInTags(text, LR"(/<[^>]+>/)", L""));
    EXPECT_EQ(text, L"x 1 < 2 <i and more");
    EXPECT_FALSE(ReplaceInTags(text, L"/(unclosed/", L""));
    EXPECT_EQ(text, L"x 1 < 2 <i and more");
}
