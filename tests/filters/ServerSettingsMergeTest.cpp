#include "filters/ServerSettingsMerge.h"
#include "foundation/BuiltinResources.h"
#include "foundation/CZelkSettings.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

// Whole lines are compared: a server line that is the tail of a longer own
// line is still added; empty server text changes nothing; CR LF, empty and
// repeated server lines add nothing new.
TEST(ServerSettingsMerge, ServerLinesTheUserLacksAreAppended)
{
    const struct
    {
        const wchar_t* own;
        const wchar_t* server;
        const wchar_t* merged;
    } cases[] = {
        {L"www.example.com", L"example.com", L"www.example.com\nexample.com"},
        {L"a\nb", L"", L"a\nb"},
        {L"", L"a\nb", L"a\nb"},
        {L"a\nb", L"b\na", L"a\nb"},
        {L"a\r\nb", L"a\r\nc\r\n", L"a\r\nb\nc"},
        {L"a", L"\n\nc\n\nc\n", L"a\nc"},
        {L"", L"\n\n", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeWholeLines(c.own, c.server), c.merged) << c.own << " + " << c.server;
}

// The server's document fills the lists, the substrings, the rules and the
// templates; a document that cannot be read changes nothing, and one without
// templates keeps those there are.
TEST(ServerSettingsMerge, TheServersDocumentReachesTheUsersSettings)
{
    ScopedAppSettings scope;
    theAppSettings.SetString(L"IgnoreDomains", L"own.example\t2\t2\t1");
    theAppSettings.SetString(L"BlockDomains", L"");
    theAppSettings.SetString(L"SpamTrapSettings", L"mine\tN\tx\t6\t0\tY\tY");
    theAppSettings.SetString(L"PreloadedLinkFilter", L"old\told");

    CZelkSettings server;
    server.SetString(L"IgnoreDomains", L"server.example\t1\t2\t5\nown.example\t2\t2\t1");
    server.SetString(L"BlockDomains", L"trap.example\t1\t2\t7");
    server.SetString(L"SpamTrapSettings", L"parked\tN\tparked\t6\t1\tY\tN");
    server.SetString(L"JScriptTemplates", L"template");
    std::string xml;
    ASSERT_TRUE(server.SaveToString(xml));

    EXPECT_FALSE(MergeServerSettings("<Zelk_Settings"));
    EXPECT_EQ(theAppSettings.GetString(L"PreloadedLinkFilter"), L"old\told");
    ASSERT_TRUE(MergeServerSettings(xml));
    EXPECT_EQ(theAppSettings.GetString(L"IgnoreDomains"),
              L"own.example\t2\t2\t1\nserver.example\t1\t2\t5");
    EXPECT_EQ(theAppSettings.GetString(L"BlockDomains"), L"trap.example\t1\t2\t7");
    EXPECT_EQ(theAppSettings.GetString(L"PreloadedLinkFilter"), L"");
    EXPECT_EQ(theAppSettings.GetString(L"SpamTrapSettingsServer"),
              L"parked\tN\tparked\t6\t1\tY\tN");
    EXPECT_EQ(theAppSettings.GetString(L"SpamTrapSettings"),
              L"mine\tN\tx\t6\t0\tY\tY\nparked\tN\tparked\t6\t1\tY\tN");
    EXPECT_EQ(theAppSettings.GetString(L"JScriptTemplates"), L"template");

    // The shipped document holds no templates: the user's stay.
    const auto shipped = FindBuiltinResource("settings.xml");
    ASSERT_TRUE(shipped && MergeServerSettings(*shipped));
    EXPECT_EQ(theAppSettings.GetString(L"JScriptTemplates"), L"template");
}

// The shipped server settings read, and each of their domain entries carries
// the key the domain lists compute for it.
TEST(ServerSettingsMerge, TheShippedSettingsHoldSoundDomainEntries)
{
    const auto text = FindBuiltinResource("settings.xml");
    ASSERT_TRUE(text);
    CZelkSettings shipped;
    ASSERT_TRUE(shipped.LoadFromString(*text));
    for (const wchar_t* name : {L"IgnoreDomains", L"BlockDomains"}) {
        const std::wstring list = shipped.GetString(name);
        ASSERT_FALSE(list.empty()) << ToUtf8(name);
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find(L'\n', start);
            if (end == std::wstring::npos)
                end = list.size();
            const std::wstring line = list.substr(start, end - start);
            start = end + 1;
            wchar_t host[256] = {};
            int reason = 0;
            int level = 0;
            int key = 0;
            ASSERT_EQ(swscanf(line.c_str(), L"%255l[^\t]\t%d\t%d\t%d", host, &reason, &level, &key),
                      4)
                << ToUtf8(line);
            EXPECT_EQ(reason, 1) << ToUtf8(line);
            EXPECT_EQ(static_cast<std::uint32_t>(key),
                      GetDomainHash(std::wstring(L"http://") + host + L"/", level))
                << ToUtf8(line);
        }
    }
    for (const wchar_t* name : {L"PreloadedLinkFilter", L"SpamTrapSettings"})
        EXPECT_FALSE(shipped.GetString(name).empty()) << ToUtf8(name);
}
