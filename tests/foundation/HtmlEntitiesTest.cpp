/*
 * Checks DecodeHtmlEntities on named and numeric character references, which it decodes in a
 * single pass. Names match in any letter case. Unknown names and malformed or out-of-range numbers
 * stay as written. A decimal reference needs at least two digits, and the numbers 128 to 159 are
 * read as Windows-1252. A named reference without ';' is decoded only when at least four
 * characters remain from the '&'.
 */
#include "foundation/HtmlEntities.h"

#include <gtest/gtest.h>

#include <string>

TEST(HtmlEntities, DecodesReferences)
{
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        {L"&AMP;&lt;x", L"&<x"},
        {L"&nbsp;", L" "},
        {L"a&quot;b&quot;c", L"a\"b\"c"},
        {L"&Eacute;t&eacute;", L"\u00e9t\u00e9"},  // capitals fold to the small letter
        {L"&ALPHA;&Omega;", L"\u03b1\u03c9"},
        {L"&oelig;&scaron;&yuml;", L"\u0153\u0161\u0178"}, // names listed twice: the later row
        {L"&hellip;&euro;", L"\u2026&euro;"},             // not in the table: kept
        {L"&#65;", L"A"},
        {L"&#169;&#233;", L"\u00a9\u00e9"},
        {L"&#127;&#256;", L"\u007f\u0100"},
        {L"&#150;&#x92;", L"\u2013\u2019"},   // 128-159 read as Windows-1252
        {L"&#x41;&#X6a;", L"Aj"},
        {L"&#x1F600;&#128512;", L"\U0001F600\U0001F600"},
        {L"&#9;", L"&#9;"},                   // one digit is too short
        {L"&#x9;", L"\t"},
        {L"&#65 x;", L"A x;"},                // the digits end the reference
        {L"&#65&#66;", L"AB"},
        {L"&#0;", L"&#0;"},
        {L"&#99999999;", L"&#99999999;"},
        {L"&#99999999999999999999999;", L"&#99999999999999999999999;"},
        {L"&#xD800;&#x110000;", L"&#xD800;&#x110000;"},
        {L"&#;&#x;&#xg1;", L"&#;&#x;&#xg1;"},
        {L"x&y;z", L"x&y;z"},
        {L"AT&T and &lt", L"AT&T and &lt"},   // fewer than four characters left
        {L"x &amp", L"x &"},
        {L"a && b &c", L"a && b &c"},
        {L"&", L"&"},
        {L"&amp;amp;", L"&amp;"},
        {L"&amp x;", L"&amp x;"},
        {L"&verylongnamethatisnotanentity;", L"&verylongnamethatisnotanentity;"},
        {L"no references at all", L"no references at all"},
        {L"", L""},
    };
    // Each case prints its input when it fails.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHtmlEntities(c.in), c.out) << c.in;
}

TEST(HtmlEntities, NamedOnlyLeavesNumericReferences)
{
    // With the second argument true, only named references are decoded and numeric ones stay.
    EXPECT_EQ(DecodeHtmlEntities(L"&lt;&#65;&#x41;&gt;", true), L"<&#65;&#x41;>");
}

// Long runs of references, or of their beginnings, on a 2 MB page.
TEST(HtmlEntities, HostilePages)
{
    // n units make pages of roughly one to two and a half million characters.
    const std::size_t n = 500'000;
    // Joins unit n times unless a different count is given.
    const auto repeat = [n](std::wstring_view unit, std::size_t times = 0) {
        std::wstring out;
        for (std::size_t i = 0; i < (times ? times : n); ++i)
            out += unit;
        return out;
    };
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        {repeat(L"&nbsp"), std::wstring(n, L' ')},
        {repeat(L"&#"), repeat(L"&#")},
        {L"&#" + std::wstring(2 * n, L'9') + L";", L"&#" + std::wstring(2 * n, L'9') + L";"},
        {std::wstring(2 * n, L'&'), std::wstring(2 * n, L'&')},
        {L"&" + std::wstring(2 * n, L'a'), L"&" + std::wstring(2 * n, L'a')},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DecodeHtmlEntities(c.in) == c.out) << c.in.substr(0, 8);
}
