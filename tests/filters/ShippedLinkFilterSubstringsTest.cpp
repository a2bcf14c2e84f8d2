// The ready-made substrings the link filter page offers, as the built-in
// server settings ship them: each is a name and a usable keyword formula.
#include "filters/KeywordFormula.h"
#include "foundation/CZelkSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(ShippedLinkFilterSubstrings, EveryEntryIsANamedUsableFormula)
{
    // Reads settings.xml from the source tree rather than from the built-in resources, and skips
    // the test when the tree lacks it.
    const std::string path = TestPath(ZELK_SOURCE_DIR "/resources/data/settings.xml");
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no built-in server settings in this tree";
    CZelkSettings shipped;
    ASSERT_TRUE(shipped.LoadFromFile(FromUtf8(path)));
    const std::wstring list = shipped.GetString(L"PreloadedLinkFilter");
    ASSERT_FALSE(list.empty());
    std::size_t entries = 0;
    // start runs up to size() inclusive, so a last row without a line feed is still read. Empty
    // rows from trailing or doubled line feeds are skipped.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(L'\n', start);
        if (end == std::wstring::npos)
            end = list.size();
        const std::wstring row = list.substr(start, end - start);
        start = end + 1;
        if (row.empty())
            continue;
        const std::size_t tab = row.find(L'\t');
        ASSERT_NE(tab, std::wstring::npos) << "a name and a substring: " << ToUtf8(row);
        // The substring is the second tab-separated field. With no second tab, find gives npos and
        // substr takes the rest of the row.
        const std::wstring substring = row.substr(tab + 1, row.find(L'\t', tab + 1) - tab - 1);
        // A tab at position 0 would mean an empty name.
        EXPECT_GT(tab, 0u) << ToUtf8(row);
        EXPECT_TRUE(IsUsableKeywordFormula(substring)) << ToUtf8(row);
        EXPECT_EQ(substring.find_first_of(L"\r\n"), std::wstring::npos) << ToUtf8(row);
        ++entries;
    }
    EXPECT_GT(entries, 0u);
}
