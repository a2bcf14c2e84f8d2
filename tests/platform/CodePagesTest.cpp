#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

struct Decoding
{
    std::uint32_t codePage;
    std::string bytes;
    std::wstring text;
};

std::vector<std::uint32_t> CodePagesOfTheTable()
{
    std::vector<std::uint32_t> pages = {0,     874,   932,   936,   949,   950, 20866,
                                        21866, 50220, 51932, 54936, 65001, 1200};
    for (std::uint32_t cp = 1250; cp <= 1258; ++cp)
        pages.push_back(cp);
    for (std::uint32_t cp = 28591; cp <= 28605; ++cp) {
        if (cp != 28602) // ISO-8859-12 does not exist
            pages.push_back(cp);
    }
    return pages;
}

} // namespace

TEST(CodePages, EveryCodePageOfTheTableOpensHere)
{
    for (std::uint32_t cp : CodePagesOfTheTable()) {
        EXPECT_TRUE(IsKnownCodePage(cp)) << cp;
        std::wstring text;
        EXPECT_TRUE(DecodeBytes(cp, cp == 1200 ? std::string("A\0z\0", 4) : "Az09", text)) << cp;
        EXPECT_EQ(text, cp == 1200 ? L"Az" : L"Az09") << cp;
        std::string bytes;
        EXPECT_TRUE(EncodeText(cp, L"Az", bytes)) << cp;
        EXPECT_EQ(bytes, cp == 1200 ? std::string("A\0z\0", 4) : "Az") << cp;
    }
}

TEST(CodePages, DecodesEachFamily)
{
    const Decoding cases[] = {
        {1251, "\xcf\xf0\xe8\xe2\xe5\xf2", L"Привет"},
        {20866, "\xf0\xd2\xc9\xd7\xc5\xd4", L"Привет"},
        {21866, "\xad", L"ґ"},
        {1250, "\x8a\xb9", L"Šą"},
        {1253, "\xc1", L"Α"},
        {874, "\xa1", L"ก"},
        {28591, "\xe9\x80", L"é\u0080"},
        {28605, "\xa4", L"€"},
        {932, "\x93\xfa\x96\x7b\xb1", L"日本ｱ"},
        {932, "\x5c", L"\\"}, // the Windows table, not Shift-JIS's yen sign
        {936, "\xd6\xd0\xce\xc4\x80", L"中文€"},
        {950, "\xa4\xa4\xa4\xe5", L"中文"},
        {949, "\xc7\xd1\xb1\xb9", L"한국"},
        {51932, "\xc6\xfc\xcb\xdc", L"日本"},
        {50220, "\x1b$BF|K\\\x1b(Ba", L"日本a"},
        {54936, "\x94\x39\xfc\x36", L"\U0001F600"},
        {1258, "abc", L"abc"}, // its decoder holds the last letter back for a mark
        {65001, "\xc3\xa9\xf0\x9f\x98\x80", L"é\U0001F600"},
        {1200, std::string("A\0\x3d\xd8\x00\xde", 6), L"A\U0001F600"},
    };
    for (const Decoding& c : cases)
        EXPECT_EQ(DecodeBytes(c.codePage, c.bytes), c.text) << c.codePage << " " << c.bytes;
}

TEST(CodePages, AnsiPassesThroughTheBytesWindowsLeavesUnassigned)
{
    for (std::uint32_t cp : {0u, 1252u}) {
        EXPECT_EQ(DecodeBytes(cp, "\x80\x81\x8d\x8f\x90\x9d\x9f\xe9"),
                  L"€\u0081\u008d\u008f\u0090\u009dŸé");
        EXPECT_EQ(EncodeText(cp, L"€\u0081\u008d\u008f\u0090\u009dŸé"),
                  "\x80\x81\x8d\x8f\x90\x9d\x9f\xe9");
    }
}

TEST(CodePages, InvalidBytesBecomeOneReplacementEach)
{
    const Decoding cases[] = {
        {932, "a\x81", L"a\uFFFD"},   // lead byte cut off at the end
        {932, "\x81 b", L"\uFFFD b"}, // lead byte without its trail
        {932, "\xa0\xa0", L"\uFFFD\uFFFD"},
        {936, "x\xffy", L"x\uFFFDy"},
        {1253, "\xaa\xaa", L"\uFFFD\uFFFD"},
        {1255, "\xe0\xff", L"א\uFFFD"},                  // the held-back letter comes first
        {50220, "\x1b$BF|\x80K\\\x1b(B", L"日\uFFFD本"}, // still double-byte after the bad one
        {65001, "a\xff-", L"a\uFFFD-"},
        {65001, "\xe6\x97", L"\uFFFD"},
        {1200, std::string("A\0B", 3), L"A\uFFFD"},
    };
    for (const Decoding& c : cases)
        EXPECT_EQ(DecodeBytes(c.codePage, c.bytes), c.text) << c.codePage << " " << c.bytes;
}

TEST(CodePages, EachTextStartsInTheInitialShiftState)
{
    // The first text leaves ISO-2022-JP in double-byte mode.
    EXPECT_EQ(DecodeBytes(50220, "\x1b$BF|"), L"日");
    EXPECT_EQ(DecodeBytes(50220, "AB"), L"AB");
}

TEST(CodePages, EncodingRoundTripsAndMarksWhatIsMissing)
{
    const Decoding cases[] = {
        {1251, "\xcf\xf0\xe8\xe2\xe5\xf2", L"Привет"},
        {20866, "\xf0\xd2\xc9\xd7\xc5\xd4", L"Привет"},
        {932, "\x93\xfa\x96\x7b", L"日本"},
        {936, "\xd6\xd0\xce\xc4", L"中文"},
        {54936, "\x94\x39\xfc\x36", L"\U0001F600"},
        {50220, "\x1b$BF|K\\\x1b(Ba", L"日本a"}, // shifted back before the ASCII
        {50220, "\x1b$BF|\x1b(B", L"日"},        // and at the end
        {65001, "\xc3\xa9", L"é"},
        {1200, std::string("\xe9\0", 2), L"é"},
    };
    for (const Decoding& c : cases) {
        EXPECT_EQ(EncodeText(c.codePage, c.text), c.bytes) << c.codePage;
        EXPECT_EQ(DecodeBytes(c.codePage, EncodeText(c.codePage, c.text)), c.text) << c.codePage;
    }

    const Decoding missing[] = {
        {1252, "a?b", L"a日b"},
        {20866, "?", L"€"},
        {28591, "??", L"\U0001F600€"},
        {1251, "?", std::wstring(1, static_cast<wchar_t>(0xD800))},
        {50220, "\x1b$BF|\x1b(B?\x1b$BK\\\x1b(B", L"日€本"},
    };
    for (const Decoding& c : missing)
        EXPECT_EQ(EncodeText(c.codePage, c.text), c.bytes) << c.codePage;
}

TEST(CodePages, UnknownCodePagesAreRefused)
{
    for (std::uint32_t cp : {1u, 437u, 1249u, 1259u, 28602u, 65000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(IsKnownCodePage(cp)) << cp;
        std::wstring text = L"old";
        EXPECT_FALSE(DecodeBytes(cp, "abc", text)) << cp;
        EXPECT_TRUE(text.empty()) << cp;
        std::string bytes = "old";
        EXPECT_FALSE(EncodeText(cp, L"abc", bytes)) << cp;
        EXPECT_TRUE(bytes.empty()) << cp;
    }
}
