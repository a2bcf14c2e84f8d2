/*
 * Tests ResultRowTable, which holds result rows added under a text identity, each with a key, a
 * page id and field texts. Rows come back in the order they were added, with the same fields.
 * Identities stay findable as the table grows and rows are removed, and a duplicate identity is
 * refused.
 */
#include "processing/ResultRowTable.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(ResultRowTable, GivesBackTheTextsItWasGiven)
{
    const ResultFields fields[] = {
        {},
        {L""},
        {L"a\0b"s, L"", L"tail"},
        {std::wstring(300, L'x'), L"é 漢 😀"},
    };
    ResultRowTable table;
    std::uint32_t key = 1;
    for (const auto& f : fields)
        ASSERT_TRUE(table.Add(std::to_wstring(key), {key++, 40, f}));
    for (int i = 0; i < table.Count(); ++i) {
        const auto row = table.Row(i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->fields, fields[i]);
        EXPECT_EQ(row->key, static_cast<std::uint32_t>(i + 1));
        // Indices from -1 to one past the last field are checked, so out-of-range fields must give
        // the same text as FieldText.
        for (int f = -1; f <= static_cast<int>(fields[i].size()); ++f)
            EXPECT_EQ(table.Field(i, f), FieldText(fields[i], f)) << i << "," << f;
    }
    // A row index at Count and a page query at -1 give an empty text and 0 rather than failing.
    EXPECT_EQ(table.Field(table.Count(), 0), L"");
    EXPECT_EQ(table.PageId(-1), 0u);
}

TEST(ResultRowTable, FindsRowsByIdentityAcrossGrowthAndRemoval)
{
    ResultRowTable table;
    constexpr int kRows = 5000;
    for (int i = 0; i < kRows; ++i)
        ASSERT_TRUE(table.Add(L"id" + std::to_wstring(i), {1, static_cast<std::uint32_t>(i), {}}));
    // An identity already present is refused, whatever the row holds.
    EXPECT_FALSE(table.Add(L"id42", {}));

    // Every odd page goes; the rest keep their order and stay findable.
    EXPECT_EQ(table.RemoveIf([](int, std::uint32_t page) { return page % 2 == 1; }), kRows / 2);
    ASSERT_EQ(table.Count(), kRows / 2);
    // After the odd pages are removed, row 10 holds page 20, since the surviving rows keep their
    // order.
    EXPECT_EQ(table.PageId(10), 20u);
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(table.Contains(L"id" + std::to_wstring(i)), i % 2 == 0) << i;
    // id43 was removed, so its identity is free again.
    EXPECT_TRUE(table.Add(L"id43", {}));

    // All rows share key 1: only the first of them goes.
    EXPECT_TRUE(table.RemoveFirstWithKey(1));
    EXPECT_FALSE(table.Contains(L"id0"));
    EXPECT_TRUE(table.Contains(L"id2"));
    EXPECT_FALSE(table.RemoveFirstWithKey(7));
    table.Clear();
    EXPECT_FALSE(table.Contains(L"id2"));
    // Clear empties the identities as well as the rows.
    EXPECT_TRUE(table.Add(L"id2", {}));
}

TEST(ResultRowTable, IdentitiesOfEveryLengthSurviveRemoval)
{
    // Identities are kept end to end, padded to whole units: lengths around
    // the unit, an empty one, a NUL inside and multi-byte characters.
    std::vector<std::wstring> ids = {L"", L"a", L"ab", L"abc", L"abcd", L"abcde", L"a\0b"s,
                                     L"é", L"漢字", std::wstring(301, L'x')};
    ResultRowTable table;
    for (std::size_t i = 0; i < ids.size(); ++i)
        ASSERT_TRUE(table.Add(ids[i], {1, static_cast<std::uint32_t>(i), {ids[i]}}));
    EXPECT_FALSE(table.Contains(L"a\0c"s));
    // Of pages 0 to 9, the pages 1, 4 and 7 match the condition, so 3 rows go.
    EXPECT_EQ(table.RemoveIf([](int, std::uint32_t page) { return page % 3 == 1; }), 3);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(table.Contains(ids[i]), i % 3 != 1) << i;
    for (int i = 0; i < table.Count(); ++i)
        EXPECT_EQ(table.Field(i, 0), ids[table.PageId(i)]) << i;
    EXPECT_TRUE(table.Add(L"a", {}));
}
