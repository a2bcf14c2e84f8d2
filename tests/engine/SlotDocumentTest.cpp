/*
 * Tests that DecodeSlotDocument turns downloaded bytes into text in the character set named by the
 * response headers or by the page itself, and reports the code page it used.
 */
#include "engine/SlotDocument.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Fixture(const std::string& name)
{
    // The fixture is read in binary so its bytes reach the decoder unchanged, with no line-ending
    // translation.
    std::ifstream file(std::string(TestPath(ZELK_TEST_FIXTURES)) + "/download/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SlotDocument, DecodesInTheCharacterSetThePageOrItsHeadersName)
{
    // The second case's headers name no charset, so its code page must come from the page; the
    // last case has no headers at all and expects code page 0.
    const struct
    {
        const char* file;
        const wchar_t* headers;
        const wchar_t* text;
        std::int32_t codePage;
    } cases[] = {
        {"utf8.html", L"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n",
         L"Grüße aus Köln", 65001},
        {"cp1251-meta.html", L"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n", L"Привет, мир",
         1251},
        {"latin1.html", L"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=iso-8859-1\r\n",
         L"Café à la crème", 1252},
        {"latin1.html", L"", L"Café à la crème", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::wstring text;
        // Starting from -1 proves the decoder wrote the code page, even when it writes 0.
        std::int32_t codePage = -1;
        ASSERT_TRUE(DecodeSlotDocument(Fixture(c.file), c.headers, L"http://site.example/", L"", text,
                                       codePage));
        EXPECT_NE(text.find(c.text), std::wstring::npos);
        EXPECT_EQ(codePage, c.codePage);
    }
}

TEST(SlotDocument, NoBytesNoDocument)
{
    // Both outputs start non-empty, so the test shows that a failed decode clears them rather than
    // leaving them as they were.
    std::wstring text = L"old";
    std::int32_t codePage = 5;
    EXPECT_FALSE(DecodeSlotDocument({}, L"", L"http://site.example/", L"", text, codePage));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(codePage, 0);
}

} // namespace
