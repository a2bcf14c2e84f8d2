/*
 * Tests how CFilterUserAgent picks the User-Agent for a server. Settings decide between the
 * caller's own agent, a predefined text, a custom string or a random pick from a pool read by
 * LoadAgents. GetUserAgent rewrites the agent it is handed, and leaves it when no choice applies.
 * A random pick is remembered per host name, whatever scheme, port or letter case the address
 * carries. The last test runs real downloads against a loopback server to see the header actually
 * sent.
 */
#include "filters/CFilterUserAgent.h"

#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/CoreRig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Three agents of type "R" and one of type "B". The random test expects only the three "R" agents
// to be chosen.
constexpr char kPool[] = R"(<useragents>
  <user-agent><String>Agent/A</String><Type>R</Type></user-agent>
  <user-agent><String>Agent/B</String><Type>R</Type></user-agent>
  <user-agent><String>Agent/C</String><Type>R</Type></user-agent>
  <user-agent><String>Custom/Z</String><Type>B</Type></user-agent>
</useragents>)";

// The agent passed in. A result equal to it means the filter left the agent alone.
constexpr wchar_t kOwn[] = L"Own/1";

std::wstring AgentFor(CFilterUserAgent& filter, const wchar_t* server)
{
    std::wstring agent = kOwn;
    filter.GetUserAgent(server, agent);
    return agent;
}

} // namespace

TEST(CFilterUserAgent, FixedAndNoAgentByTheSettings)
{
    struct Case
    {
        const char* name;
        bool mask, random, predefined, custom;
        const wchar_t* predefinedText;
        std::wstring agent;
    };
    // With masking off, the caller's agent stays even when every choice is on. Predefined wins
    // over custom when both are set, and with neither set the caller's agent stays. Random is off
    // in all of these cases.
    const Case cases[] = {
        {"masking off", false, true, true, true, L"Pre/1", kOwn},
        {"predefined", true, false, true, true, L"Pre/1", L"Pre/1"},
        {"custom", true, false, false, true, L"Pre/1", L"Custom/2"},
        {"no choice", true, false, false, false, L"Pre/1", kOwn},
        // The predefined choice registered as a number has no text: no empty agent.
        {"predefined without text", true, false, true, false, nullptr, kOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAppSettings settings;
        theAppSettings.SetBool(L"MaskUserAgent", c.mask);
        theAppSettings.SetBool(L"UA_RandomMask", c.random);
        theAppSettings.SetBool(L"UA_PredefinedMask", c.predefined);
        // Registering the predefined choice as the number 1 leaves it without text. The case
        // expects the caller's agent, not an empty one.
        if (c.predefinedText)
            theAppSettings.SetString(L"UA_PredefinedMaskSIDX", c.predefinedText);
        else
            theAppSettings.SetNumber(L"UA_PredefinedMaskSIDX", 1);
        theAppSettings.SetBool(L"UA_CustomUserAgent", c.custom);
        theAppSettings.SetString(L"UA_CustomUserAgentString", L"Custom/2");
        CFilterUserAgent filter;
        ASSERT_TRUE(filter.LoadAgents(kPool));
        filter.LoadSettings();
        EXPECT_EQ(AgentFor(filter, L"www.a.test"), c.agent);
    }
}

// Each server keeps the agent it first got; every agent of the pool is
// chosen, none of type "B".
TEST(CFilterUserAgent, RandomAgentStaysWithItsServer)
{
    ScopedAppSettings settings;
    theAppSettings.SetBool(L"MaskUserAgent", true);
    theAppSettings.SetBool(L"UA_RandomMask", true);
    CFilterUserAgent filter;
    filter.LoadSettings();
    // Random masking with no pool loaded yet leaves the caller's agent.
    EXPECT_EQ(AgentFor(filter, L"www.a.test"), kOwn) << "empty pool";
    ASSERT_TRUE(filter.LoadAgents(kPool));

    std::set<std::wstring> chosen;
    // 200 hosts make it all but certain that every one of the three agents is drawn: the chance
    // that a given one never comes up is (2/3)^200. Each host is asked twice, and the second
    // answer must repeat the first.
    for (int host = 0; host < 200; ++host) {
        const std::wstring server = L"h" + std::to_wstring(host) + L".test";
        const std::wstring first = AgentFor(filter, server.c_str());
        chosen.insert(first);
        EXPECT_EQ(AgentFor(filter, server.c_str()), first);
    }
    EXPECT_EQ(chosen, (std::set<std::wstring>{L"Agent/A", L"Agent/B", L"Agent/C"}));

    // By host name, whatever form the address comes in.
    const std::wstring agent = AgentFor(filter, L"www.b.test");
    EXPECT_EQ(AgentFor(filter, L"http://WWW.B.test:8080"), agent);
    EXPECT_EQ(AgentFor(filter, L"192.0.2.7"), AgentFor(filter, L"https://192.0.2.7/"));
    // No server name leaves the caller's agent.
    EXPECT_EQ(AgentFor(filter, L""), kOwn);

    // A smaller pool loaded later still gives every server one of its agents.
    ASSERT_TRUE(filter.LoadAgents(
        "<useragents><user-agent><String>Only/1</String><Type>R</Type></user-agent></useragents>"));
    // These hosts already had picks from the three-agent pool, yet after the one-agent pool is
    // loaded they all get "Only/1".
    for (int host = 0; host < 20; ++host)
        EXPECT_EQ(AgentFor(filter, (L"h" + std::to_wstring(host) + L".test").c_str()), L"Only/1");
    // With one agent in the pool, the only index drawn is 0.
    EXPECT_EQ(filter.PickRandomIndex(), 0);
}

// Through the engine's real downloads: the agent chosen is the one sent; with
// masking off the download object's own agent goes out, never an empty line.
TEST(CFilterUserAgent, DownloadsSendTheChosenAgent)
{
    LoopbackServer site;
    site.SetPage("/masked", "\n", "text/plain");
    site.SetPage("/plain", "\n", "text/plain");
    for (const bool mask : {true, false}) {
        // Each pass builds its own rig with one real download slot, and sets masking and the
        // custom agent for that pass only.
        CoreRig rig(1, CoreRig::Slots::Real);
        theAppSettings.SetBool(L"MaskUserAgent", mask);
        theAppSettings.SetBool(L"UA_CustomUserAgent", true);
        theAppSettings.SetString(L"UA_CustomUserAgentString", L"Zelk-Test/1.0");
        rig.AddStart({FromUtf8(site.Url(mask ? "/masked" : "/plain"))});
        rig.Run();
        // Waiting for the notification lets the download finish before the next pass or the header
        // checks.
        ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    }
    ASSERT_EQ(site.Requests("/masked").size(), 1u);
    EXPECT_EQ(site.Requests("/masked")[0].Header("User-Agent"), "Zelk-Test/1.0");
    ASSERT_EQ(site.Requests("/plain").size(), 1u);
    // With masking off the custom string is not sent. The download's own agent starting with
    // "Mozilla/" goes out instead.
    EXPECT_TRUE(site.Requests("/plain")[0].Header("User-Agent").starts_with("Mozilla/"));
}
