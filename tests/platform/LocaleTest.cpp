/*
 * Checks the platform locale helpers against a UTF-8 locale: character classes beyond ASCII, upper
 * and lower case mapping, case-insensitive equality and ordering of wide strings, the ASCII case
 * path against towlower_l and towupper_l on Utf8Locale(), and trimming of Unicode whitespace. Each
 * test walks a table of cases in a loop and streams the code point or input on failure, so a
 * failing row names itself.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <locale>

using namespace platform;

// The tests run in the process's "C" locale, where none of this would hold.
TEST(Locale, CharacterClassesKnowUnicode)
{
    // One row per character with the expected answer of all five predicates; for example 'É' is
    // alpha, alnum and upper, but neither digit nor space, while '7' is only alnum and digit.
    struct Case
    {
        wchar_t c;
        bool alpha, alnum, digit, space, upper;
    } cases[] = {
        {L'a', true, true, false, false, false},
        {L'é', true, true, false, false, false},
        {L'É', true, true, false, false, true},
        {L'ж', true, true, false, false, false},
        {L'中', true, true, false, false, false},
        {L'7', false, true, true, false, false},
        {L'٣', true, true, false, false, false}, // glibc files other digits under letters
        {L'-', false, false, false, false, false},
        {L'\t', false, false, false, true, false},
        {L'\u2003', false, false, false, true, false}, // em space
        {L'\u3000', false, false, false, true, false}, // ideographic space
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAlpha(c.c), c.alpha) << int(c.c);
        EXPECT_EQ(IsAlnum(c.c), c.alnum) << int(c.c);
        EXPECT_EQ(IsDigit(c.c), c.digit) << int(c.c);
        EXPECT_EQ(IsSpace(c.c), c.space) << int(c.c);
        EXPECT_EQ(IsUpper(c.c), c.upper) << int(c.c);
    }
    // The standard facet from Utf8StdLocale() must classify the same way as the free helpers, so
    // 'é' is a letter there as well.
    EXPECT_TRUE(std::isalpha(L'é', Utf8StdLocale()));
}

TEST(Locale, CaseFoldingAndComparison)
{
    struct Case
    {
        std::wstring upper, lower;
    } cases[] = {
        {L"ÉTÉ", L"été"},
        {L"ПРИВЕТ", L"привет"},
        {L"STRASSE 12", L"strasse 12"},
        {L"ΑΒΓ", L"αβγ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToLower(c.upper), c.lower);
        EXPECT_EQ(ToUpper(c.lower), c.upper);
        EXPECT_TRUE(EqualsNoCase(c.upper, c.lower));
    }
    EXPECT_FALSE(EqualsNoCase(L"été", L"ete"));
    EXPECT_FALSE(EqualsNoCase(L"ab", L"abc"));
    // 'À' and 'à' fold to the same letter, so the order comes from 'b' against 'c' and the result
    // is negative.
    EXPECT_LT(CompareNoCase(L"ÀB", L"àc"), 0);
    // After folding, "abc" and "AB" share the prefix "ab", and the longer string orders after the
    // shorter.
    EXPECT_GT(CompareNoCase(L"abc", L"AB"), 0);
}

// ASCII is folded without asking the locale: the answers must stay the locale's.
TEST(Locale, AsciiFoldingAgreesWithTheLocale)
{
    // All 128 ASCII code units are covered, control characters included.
    for (wchar_t c = 0; c < 0x80; ++c) {
        EXPECT_EQ(ToLower(c), static_cast<wchar_t>(::towlower_l(c, Utf8Locale()))) << int(c);
        EXPECT_EQ(ToUpper(c), static_cast<wchar_t>(::towupper_l(c, Utf8Locale()))) << int(c);
    }
}

TEST(Locale, TrimRemovesUnicodeSpaces)
{
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        {L"  x  ", L"x"},
        {L"\u3000\u2003\t x y\r\n", L"x y"},
        {L"\u2003", L""},
        {L"", L""},
        {L"é", L"é"},
    };
    // A lone em space trims to empty, an empty string stays empty, and 'é' with no spaces comes
    // back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.in), c.out);
}
