/*
 * Checks that EscapeText rewrites one field in place so it fits on one line. Each case pairs an
 * input with its expected text, and an empty input stays empty.
 */
#include "processing/EscapeText.h"

#include <gtest/gtest.h>

TEST(EscapeText, KeepsOneFieldOnOneLine)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* escaped;
    } cases[] = {
        {L"", L""},
        {L"a\tb", L"a    b"},
        {L"line 1\r\nline 2", L"line 1\\nline 2"},
        {L"say \"hi\"", L"say \\\"hi\\\""},
        {L"C:\\path\\n", L"C:\\path\\n"}, // backslashes stay as written
        {L"a\vb", L"a\vb"},               // other control characters too
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EscapeText(text);
        EXPECT_EQ(text, c.escaped);
    }
}
