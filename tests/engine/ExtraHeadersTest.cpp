// Extra request headers from text: a header that could add lines of its own
// is named before anything is sent and never becomes a request line.
#include "engine/ExtraHeaders.h"

#include <gtest/gtest.h>

TEST(ExtraHeaders, HeadersThatCouldSmuggleLinesAreRefusedAndDropped)
{
    struct Case
    {
        std::wstring text;
        bool sound;
        std::wstring lines; // what may be sent
    };
    const Case cases[] = {
        {L"", true, L""},
        {L"{Accept-Language: en} {X-Test: a b}", true, L"Accept-Language: en\r\nX-Test: a b\r\n"},
        {L"{X-Test: a\r\nHost: 127.0.0.3}", false, L""},
        {L"{Bad Name: x}{Y: 1}", false, L"Y: 1\r\n"},
        {L"{: x}", false, L""},
        {L"{X: a\nb}", false, L""},
        {L"{X-Ok: 1}{Y\r: 2}", false, L"X-Ok: 1\r\n"},
        {std::wstring(L"{X: a\0b}{Y: 1}", 14), false, L"Y: 1\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderTextFault(c.text).empty(), c.sound) << c.text.size();
        EXPECT_EQ(SoundHeaderLines(c.text), c.lines) << c.text.size();
    }
}
