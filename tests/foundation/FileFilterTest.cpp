/*
 * Checks ParseFileFilter, which splits a '#'-separated text into description and pattern pairs and
 * drops a description that has no pattern. It also checks FileDialogWildcard, which joins the
 * pairs with '|'. AddFilterExtension appends the first extension of a pattern to a path that has
 * none. "*.*" and "*" add nothing, and a dot in a folder name does not count as an extension.
 */
#include "foundation/FileFilter.h"

#include <gtest/gtest.h>

TEST(FileFilter, PartsPairUpAndTheSelectedEntryGivesTheExtension)
{
    const auto entries =
        ParseFileFilter(L"Comma separated value file (*.csv)#*.csv#Text file (*.txt)#*.txt##");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].description, L"Text file (*.txt)");
    EXPECT_EQ(entries[1].pattern, L"*.txt");
    EXPECT_EQ(FileDialogWildcard(entries),
              L"Comma separated value file (*.csv)|*.csv|Text file (*.txt)|*.txt");
    EXPECT_EQ(ParseFileFilter(L"Lonely#").size(), 0u);
    EXPECT_EQ(ParseFileFilter(L"").size(), 0u);

    const struct
    {
        const wchar_t* path;
        const wchar_t* pattern;
        const wchar_t* expected;
    } cases[] = {
        {L"/home/u/report", L"*.csv", L"/home/u/report.csv"},
        {L"/home/u/report.txt", L"*.csv", L"/home/u/report.txt"},
        {L"/home/u/shop", L"*.zelkz", L"/home/u/shop.zelkz"},
        {L"/home/u/page", L"*.htm;*.html", L"/home/u/page.htm"},
        {L"/home/u/any", L"*.*", L"/home/u/any"},
        {L"/home/u.d/any", L"*", L"/home/u.d/any"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddFilterExtension(c.path, c.pattern), c.expected) << c.path;
}
