/*
 * Checks that ReplaceInTags strips closed tags but leaves a stray "<" and an unclosed tag, and
 * that an expression that does not compile returns false without touching the text.
 */
#include "foundation/MarkupRegExp.h"

#include <gtest/gtest.h>

#include <string>

TEST(MarkupRegExp, ReplacementsStopAtTheLastTag)
{
    std::wstring text = L"<b>x</b> 1 < 2 <i and more";
    EXPECT_TRUE(ReplaceInTags(text, LR"(/<[^>]+>/)", L""));
    EXPECT_EQ(text, L"x 1 < 2 <i and more");
    EXPECT_FALSE(ReplaceInTags(text, L"/(unclosed/", L""));
    EXPECT_EQ(text, L"x 1 < 2 <i and more");
}
