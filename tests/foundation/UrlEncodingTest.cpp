#include "foundation/UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(UrlEncoding, FormEncoding)
{
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        {L"a b&c", L"a+b%26c"},
        {L"caf\u00e9 \u041c\u0438\u0440 42", L"caf\u00e9+\u041c\u0438\u0440+42"},
        {L"a\tb\nc", L"a+b+c"},
        {L"x=1/2?", L"x%3D1%2F2%3F"},
        {L"\u00a9\u00d7", L"%A9%D7"},
        {L"\u20ac\U0001F600", L"%E2%82%AC%F0%9F%98%80"},
        {L"%+", L"%25%2B"},
    };
    for (const auto& c : cases) {
        std::wstring out = L"q=";
        UrlEncodeForm(c.in, out);
        EXPECT_EQ(out, L"q=" + c.out) << c.in;
    }
}

TEST(UrlEncoding, HexDigits)
{
    EXPECT_EQ(HexDigit(0), L'0');
    EXPECT_EQ(HexDigit(10), L'A');
    EXPECT_EQ(HexDigit(0x1F), L'F');
    for (wchar_t c : std::wstring(L"09afAF"))
        EXPECT_TRUE(IsHexDigit(c)) << static_cast<int>(c);
    for (wchar_t c : std::wstring(L"gG/:@`\u0660"))
        EXPECT_FALSE(IsHexDigit(c)) << static_cast<int>(c);
}

TEST(UrlEncoding, Decoding)
{
    struct Case
    {
        std::wstring in;
        std::uint32_t codePage;
        std::wstring out;
    } cases[] = {
        {L"%41%u0042%%", 65001, L"AB%"},
        {L"%E2%82%AC", 65001, L"\u20ac"},
        {L"a%20b+c", 65001, L"a b+c"},
        {L"%C3%A9t%C3%A9", 65001, L"\u00e9t\u00e9"},
        {L"%C3", 65001, L"\uFFFD"},                          // broken UTF-8
        {L"%CF%F0%E8%E2%E5%F2", 1251, L"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {L"%E9%u00e9%E9", 0, L"\u00e9\u00e9\u00e9"},         // a %u escape ends a byte run
        {L"%uD83D%uDE00", 65001, L"\U0001F600"},             // a surrogate pair joined
        {L"%uD83Dx", 65001, L"\uFFFDx"},
        {L"%41%E9", kCodePageKeepHighBytes, L"A%e9"},
        {L"%00%u0000a", 65001, L"%00%u0000a"},               // zero is no escape
        {L"100%", 65001, L"100%"},
        {L"%4g%u12%", 65001, L"%4g%u12%"},
        {L"%%41", 65001, L"%41"},
        {L"a%E9b", 4242, L"a%E9b"},                          // unknown code page keeps escapes
        {L"%%", 65001, L"%"},
        {L"", 65001, L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.in;
        UrlDecode(text, c.codePage);
        EXPECT_EQ(text, c.out) << c.in << " in " << c.codePage;
    }
}
