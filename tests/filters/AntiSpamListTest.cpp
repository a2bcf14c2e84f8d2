#include "filters/AntiSpamList.h"

#include "foundation/DomainHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::uint32_t Host(const std::wstring& host)
{
    return GetDomainHash(L"http://" + host + L"/", 0);
}

struct Row
{
    std::uint32_t hostKey; // 0 for the default row
    std::int64_t limit;
    std::int64_t windowMs;
    unsigned threads;
};

} // namespace

// Rows inherit the fields they lack from the row before; empty fields move
// the next one up; rows that cannot be read are skipped, the rest kept.
TEST(AntiSpamList, RowsWithCarriedAndSkippedFields)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {L"< default >\t10\t15\t0", {{0, 10, 15000, 0}}},
        {L"", {}},
        // Before the first row: 15 requests in 20 seconds, no thread limit.
        {L"a.test", {{Host(L"a.test"), 15, 20000, 0}}},
        {L"a.test\t5\t30\t2\nb.test\t7",
         {{Host(L"a.test"), 5, 30000, 2}, {Host(L"b.test"), 7, 30000, 2}}},
        {L"a.test\t\t\t5\t30\r\n\r\n\nB.Test\t1",
         {{Host(L"a.test"), 5, 30000, 0}, {Host(L"b.test"), 1, 30000, 0}}},
        {L"< DEFAULT >\t3\t4\t1\n", {{0, 3, 4000, 1}}},
        // A row with a word for a number is skipped and leaves nothing to inherit.
        {L"a.test\tten\t30\nb.test\t4", {{Host(L"b.test"), 4, 20000, 0}}},
        {L"a.test\t-1\nb.test\t2", {{Host(L"b.test"), 2, 20000, 0}}},
        // A site without a host is no row, but its numbers are inherited.
        {L" \t9\t9\nb.test", {{Host(L"b.test"), 9, 9000, 0}}},
        // A line of tabs alone is no row.
        {L"\t\t\na.test\t\nb.test\t2", {{Host(L"a.test"), 15, 20000, 0}, {Host(L"b.test"), 2, 20000, 0}}},
        {L"a.test\t99999999999\t1\nb.test\t4294967295", {{Host(L"b.test"), 4294967295, 20000, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<AntiSpamRow> rows = ParseAntiSpamList(c.text);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.text;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(rows[i].isDefault, c.rows[i].hostKey == 0);
            EXPECT_EQ(rows[i].hostKey, c.rows[i].hostKey);
            EXPECT_EQ(rows[i].requestLimit, c.rows[i].limit);
            EXPECT_EQ(rows[i].windowMs, c.rows[i].windowMs);
            EXPECT_EQ(rows[i].threadLimit, c.rows[i].threads);
        }
    }
}
