#include "foundation/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Utf16LeBytesRoundTripWithPairs)
{
    const std::wstring text = L"A\u00e9\U0001F600";
    const std::string bytes = ToUtf16LeBytes(text);
    EXPECT_EQ(bytes, std::string("A\0\xe9\0\x3d\xd8\x00\xde", 8));
    EXPECT_EQ(FromUtf16LeBytes(bytes), text);
}

TEST(TextCodec, LoneSurrogatesBecomeReplacement)
{
    EXPECT_EQ(FromUtf16(std::u16string(u"a\xD800" u"b")), L"a\uFFFDb");
    EXPECT_EQ(FromUtf16(std::u16string(1, u'\xDC00')), L"\uFFFD");
    std::wstring bad(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(ToUtf16(bad), u"\uFFFD");
}

TEST(TextCodec, Utf8DecodingOfValidAndBrokenInput)
{
    struct Case
    {
        std::string in;
        std::wstring out;
    } cases[] = {
        {"plain", L"plain"},
        {"\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9"},
        {"\xf0\x9f\x98\x80", L"\U0001F600"},
        {"a\xff" "b", L"a\uFFFDb"},
        {"\xc3", L"\uFFFD"},                   // truncated
        {"\xc0\xaf", L"\uFFFD"},               // overlong
        {"\xed\xa0\x80", L"\uFFFD"},           // encoded surrogate
        {"\xef\xbb\xbfx", L"\uFEFFx"},         // a mark stays a character
        {"ab\xc3\xa9" "c", L"ab\u00e9c"},        // ASCII first, then the rest
        {"0123456789ab\xc3\xa9" "cdefghijklmnop\xe2\x82", L"0123456789ab\u00e9cdefghijklmnop\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.in), c.out) << c.in;
    }
    EXPECT_EQ(ToUtf8(L"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(ToUtf8(L"ab\u00e9c"), "ab\xc3\xa9" "c");
    EXPECT_EQ(ToUtf8(L"0123456\u00e9xyz"), "0123456\xc3\xa9xyz");
    EXPECT_EQ(ToUtf8(std::wstring(L"ab") + static_cast<wchar_t>(-1)), "ab\xef\xbf\xbd");
}
