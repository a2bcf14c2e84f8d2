/*
 * Checks RemoveElements and RemoveComments, which replace each closed element or comment in place
 * with one space and leave anything unclosed as it was. A closing tag matches in any letter case,
 * with spaces around the slash, with attributes, and with extra letters after the name. The same
 * goes for extra letters on the opening tag. A stray closing tag before any opening tag stays.
 */
#include "foundation/ElementRemoval.h"

#include <gtest/gtest.h>

#include <string>

// What ends an element: the closing tag's forms, and the ways it fails to.
TEST(ElementRemoval, ClosingTags)
{
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        {L"a<script>x</script>b", L"a b"},
        {L"</script>x<SCRIPT >y</SCRIPT >z", L"</script>x z"},
        {L"<script>1< / Script\n type=x>2<a href='/x'>", L" 2<a href='/x'>"},
        {L"<script>a</scriptum>b", L" b"},       // any letters after the name
        {L"<scripts>a</script>b", L" b"},
        {L"<script>1 < 2</script", L"<script>1 < 2</script"}, // never closes
        {L"<script>a", L"<script>a"},
        {L"<script src=x", L"<script src=x"},
        {L"<script <script </script>", L"<script <script </script>"},
        {L"<script>a</script><script>b", L" <script>b"},
        {L"<script>a</script><script>b</script >c", L"  c"},
        {L"<scr\u0130pt>a</SCR\u0130PT>b", L" b"}, // U+0130 folds to "i"
        {L"", L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.in;
        // The element name is passed as a narrow string.
        RemoveElements(text, "script");
        EXPECT_EQ(text, c.out) << ::testing::PrintToString(c.in);
    }
}

TEST(ElementRemoval, Comments)
{
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        {L"a<!-- x -->b<!---->c", L"a b c"},
        {L"a<!-->b-->c", L"a c"},
        {L"<!-- <!-- x --> -->", L"  -->"},
        {L"a<!-- open", L"a<!-- open"},
    };
    for (const auto& c : cases) {
        std::wstring text = c.in;
        // In "<!-->b-->" the first "-->" overlaps the opening, so the comment ends only at the
        // later one.
        RemoveComments(text);
        EXPECT_EQ(text, c.out) << ::testing::PrintToString(c.in);
    }
}
