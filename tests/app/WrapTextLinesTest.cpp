#include "app/WrapTextLines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::wstring>;

// One unit per character; "W" is three wide.
int Width(const std::wstring& line)
{
    int width = 0;
    for (const wchar_t c : line)
        width += c == L'W' ? 3 : 1;
    return width;
}

} // namespace

TEST(WrapTextLines, BreaksAtLineBreaksAndBetweenWords)
{
    const struct
    {
        const wchar_t* text;
        int width;
        Lines lines;
    } cases[] = {
        {L"", 10, {L""}},
        {L"short", 10, {L"short"}},
        {L"exactly ten", 11, {L"exactly ten"}},
        {L"one two three four", 9, {L"one two", L"three", L"four"}},
        // The engine's popup texts break with CR LF; lone CR or LF count too.
        {L"No more jobs.\r\nStopped.", 20, {L"No more jobs.", L"Stopped."}},
        {L"a\nb\rc\r\n\r\nd", 5, {L"a", L"b", L"c", L"", L"d"}},
        {L"a\r\n", 5, {L"a", L""}},
        // Runs of spaces are one break; leading and trailing ones go.
        {L"  a   b  ", 3, {L"a b"}},
        // A word wider than the line is cut where it stops fitting.
        {L"abcdefghij xy", 4, {L"abcd", L"efgh", L"ij", L"xy"}},
        {L"go abcdefgh", 4, {L"go", L"abcd", L"efgh"}},
        // Widths come from the measure, not the character count.
        {L"WW aW", 6, {L"WW", L"aW"}},
        // Even a width no character fits still makes progress.
        {L"WW", 1, {L"W", L"W"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapTextLines(c.text, c.width, Width), c.lines) << c.text;
}
