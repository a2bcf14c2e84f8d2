/*
 * Checks how CZelkCommandLineInfo::Parse turns argument lists into the silence flag and a file
 * name.
 */
#include "app/CZelkCommandLineInfo.h"

#include <gtest/gtest.h>

TEST(CZelkCommandLineInfo, TakesTheSilenceSwitchAndTheFirstFile)
{
    // Traces: -Silence matches with one or two dashes and in any case. /Silence is taken as a
    // file. -Silencer matches nothing. Only the first file is kept, and unknown dash options are
    // skipped.
    const struct
    {
        std::vector<std::wstring> arguments;
        bool silence;
        const wchar_t* file;
    } cases[] = {
        {{}, false, L""},
        {{L"-Silence"}, true, L""},
        {{L"--silence", L"a.zelkz"}, true, L"a.zelkz"},
        {{L"-SILENCE"}, true, L""},
        {{L"/Silence"}, false, L"/Silence"},
        {{L"a.zelkz", L"b.zelkz"}, false, L"a.zelkz"},
        {{L"-unknown", L"x y.zelkz"}, false, L"x y.zelkz"},
        {{L"-Silencer"}, false, L""},
    };
    for (const auto& c : cases) {
        CZelkCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.m_bSilence, c.silence);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}
