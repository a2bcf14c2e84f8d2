/*
 * Checks ReceivedBytesText: plain bytes below 1024, then whole kilobytes, megabytes with two
 * decimals and gigabytes with three, each after a leading space.
 */
#include "app/panes/ReceivedBytesText.h"

#include <gtest/gtest.h>

TEST(ReceivedBytesText, EachSizeInItsUnit)
{
    const struct
    {
        std::uint64_t bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L" 0"},
        {1023, L" 1023"},
        {1024, L" 1 KB"},
        {1048575, L" 1023 KB"},
        {1048576, L" 1.00 MB"},
        {1578983, L" 1.50 MB"}, // whole kilobytes first: 1541 / 1024, not 1.5059
        {1073741823, L" 1024.00 MB"},
        {1073741824, L" 1.000 GB"},
        {1610612736, L" 1.500 GB"},
        {5ull << 40, L" 5120.000 GB"}, // beyond 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceivedBytesText(c.bytes), c.text) << c.bytes;
}
