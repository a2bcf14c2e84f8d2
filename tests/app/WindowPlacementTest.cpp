/*
 * Checks that a placement written by FormatWindowPlacement parses back field by field, and that
 * each malformed text parses to nothing.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, ReadsBackWhatItWroteAndRefusesAnythingElse)
{
    const WINDOW_PLACEMENT placement{-20, 40, 1100, 760, true};
    const auto read = ParseWindowPlacement(FormatWindowPlacement(placement));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->left, -20);
    EXPECT_EQ(read->top, 40);
    EXPECT_EQ(read->width, 1100);
    EXPECT_EQ(read->height, 760);
    EXPECT_TRUE(read->maximized);
    // The malformed texts are: too few or too many fields, a zero or negative size, letters, a
    // flag of 2, and trailing characters.
    for (const wchar_t* bad : {L"", L"1 2 3", L"1 2 3 4 5 6", L"1 2 0 4 0", L"1 2 3 -4 0",
                               L"a b c d e", L"1 2 3 4 2", L"1 2 3 4 0x"})
        EXPECT_FALSE(ParseWindowPlacement(bad)) << bad;
}
