// Reading the "ExcludeBatch" lines into queue sources and their switches.
#include "engine/LoadExcludeBatch.h"

#include <gtest/gtest.h>

namespace {

// The switches as letters in a fixed order, upper case when on: drop
// processed, drop not processed, items only, exclude processed, exclude not
// processed, exclude failed, reset kept.
std::string Flags(const QueueLoadSwitches& s)
{
    std::string out;
    for (auto [on, letter] : {std::pair{s.dropProcessed, 'd'}, {s.dropNotProcessed, 'n'},
                              {s.itemsOnly, 'i'}, {s.excludeProcessed, 'p'},
                              {s.excludeNotProcessed, 'u'}, {s.excludeFailed, 'f'},
                              {s.resetKept, 'r'}})
        out += on ? static_cast<char>(letter - 'a' + 'A') : letter;
    return out;
}

} // namespace

TEST(LoadExcludeBatch, ReadsEachProjectLine)
{
    struct Case
    {
        std::wstring line;
        std::wstring queueFile; // empty: the line is passed over
        bool archive;
        std::string flags;
    };
    const Case cases[] = {
        {L"/p/one.zelkz\tEP,EF", L"/p/one/Queue.data.xml", true, "DNIPuFR"},
        {L"/p/two.ZELKZ\tINP", L"/p/two/Queue.data.xml", true, "DnIpufR"},
        {L"/p/three.xml\tENP,ER,ep", L"/p/three/Queue.data.xml", false, "DNIpUfR"},
        {L"/p/four.zelkz\tEP\r", L"/p/four/Queue.data.xml", true, "DNIPufR"},
        {L"/p/five.zelkz\t", L"/p/five/Queue.data.xml", true, "DNIpufR"},
        {L"/p/no-tab.zelkz EP", L"", false, ""},
        {L"\tEP", L"", false, ""},
        {L"", L"", false, ""},
    };
    for (const Case& c : cases) {
        const auto sources = ReadExcludeBatch(c.line);
        if (c.queueFile.empty()) {
            EXPECT_TRUE(sources.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(sources.size(), 1u) << c.line;
        EXPECT_EQ(sources[0].queueFile, c.queueFile);
        EXPECT_EQ(sources[0].archive, c.archive) << c.line;
        EXPECT_EQ(Flags(sources[0].switches), c.flags) << c.line;
    }
    EXPECT_EQ(ReadExcludeBatch(L"/a.zelkz\tEP\n\n/b.zelkz\tEF\n").size(), 2u);
}
