#include "filters/CProxyFilter.h"

#include "engine/DownloadErrors.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/CoreRig.h"
#include "tests/support/FilteredQueue.h"
#include "tests/support/LoopbackProxy.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedAppSettings.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

const Texts kFileProxies = {L"proxy1.test:8080", L"socks5://jörg:geheim@proxy2.test:1080",
                            L"http=proxy3.test:3128;socks=proxy4.test:1080"};

Texts Proxies(const CProxyFilter& filter)
{
    Texts proxies;
    for (int index = 0; !filter.GetProxy(index).empty(); ++index)
        proxies.push_back(filter.GetProxy(index));
    return proxies;
}

std::wstring Fixture(const char* name)
{
    return FromUtf8(std::string(TestPath(ZELK_TEST_FIXTURES "/proxies/")) + name);
}

} // namespace

// Proxy files in every encoding the settings page may have saved them in.
TEST(CProxyFilter, ProxyFileByItsByteOrderMark)
{
    for (const char* name : {"utf8.txt", "utf8-bom.txt", "utf16le-bom.txt", "utf16be-bom.txt"}) {
        CProxyFilter filter;
        filter.LoadProxyFile(Fixture(name));
        EXPECT_EQ(Proxies(filter), kFileProxies) << name;
    }
    CProxyFilter filter;
    filter.LoadProxyFile(Fixture("missing.txt"));
    EXPECT_EQ(Proxies(filter), Texts{});
}

// Where the proxies come from and how the indexes are given out.
TEST(CProxyFilter, SourcesAndIndexes)
{
    struct Case
    {
        const char* name;
        bool useFile, useList, rotate;
        const wchar_t* list;
        std::vector<int> indexes; // AssignProxyIndex four times
        bool rotateAfter;
    };
    const Case cases[] = {
        {"none", false, false, false, L"", {-1, -1, -1, -1}, false},
        {"in turn", false, true, true, L"a:1\nb:2\r\nc:3", {1, 2, 0, 1}, true},
        {"always the first", false, true, false, L"a:1\nb:2", {0, 0, 0, 0}, false},
        {"file and list", true, true, true, L"d:4", {1, 2, 3, 0}, true},
        {"in turn without proxies", false, false, true, L"a:1", {-1, -1, -1, -1}, false},
        // Configured but nothing loaded: the downloads must fail, not go direct.
        {"empty list", false, true, false, L" \r\n", {-2, -2, -2, -2}, false},
        {"missing file", true, false, true, L"", {-2, -2, -2, -2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAppSettings settings;
        theAppSettings.SetBool(L"UseProxyFile", c.useFile);
        theAppSettings.SetString(L"ProxyFile", c.useFile && c.useList ? Fixture("utf8.txt")
                                                                      : Fixture("missing.txt"));
        theAppSettings.SetBool(L"CustomProxy", c.useList);
        theAppSettings.SetString(L"ProxyList", c.list);
        theAppSettings.SetBool(L"ProxyOnly", c.rotate);
        CProxyFilter filter;
        filter.LoadSettings();
        std::vector<int> indexes;
        for (int i = 0; i < 4; ++i)
            indexes.push_back(filter.AssignProxyIndex());
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(theAppSettings.GetBool(L"ProxyOnly"), c.rotateAfter);
        EXPECT_EQ(filter.GetProxy(-1), L"");
        EXPECT_EQ(filter.GetProxy(-2), L"");
        EXPECT_EQ(filter.GetProxy(4), L"");
    }
}

// Every item handed out carries its proxy, and the queue gives the text back.
TEST(CProxyFilter, ItemsHandedOutCarryTheirProxy)
{
    ScopedAppSettings settings;
    theAppSettings.SetBool(L"CustomProxy", true);
    theAppSettings.SetString(L"ProxyList", L"a.proxy:1\nb.proxy:2");
    theAppSettings.SetBool(L"ProxyOnly", true);
    FilteredQueue queue;
    queue.Reload();
    queue.AddAll({L"http://a.test/", L"http://b.test/", L"http://c.test/"});
    Texts proxies;
    for (const std::wstring& url : queue.HandOutAll())
        proxies.push_back(queue.Queue().GetProxyString(queue.Copy(url).proxy_index));
    EXPECT_EQ(proxies, (Texts{L"b.proxy:2", L"a.proxy:1", L"b.proxy:2"}));
}

TEST(CProxyFilter, PasswordsMaskedForShowing)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"proxy.test:8080", L"proxy.test:8080"},
        {L"user:secret@proxy.test:8080", L"user:****@proxy.test:8080"},
        {L"http://user:s3:cr@t@proxy.test:8080", L"http://user:****@proxy.test:8080"},
        {L"socks5://user@proxy.test:1080", L"socks5://user@proxy.test:1080"},
        {L"http=u:p@a.test:1;https=b.test:2;socks=v:q@c.test:3",
         L"http=u:****@a.test:1;https=b.test:2;socks=v:****@c.test:3"},
        {L"", L""},
    };
    for (const auto& [proxy, shown] : cases)
        EXPECT_EQ(CProxyFilter::MaskPassword(proxy), shown);
}

// Through the engine's real downloads: each item goes through the proxy it
// was given; with proxies set up but none loaded, the downloads fail and
// nothing goes out directly.
TEST(CProxyFilter, DownloadsGoThroughTheirProxyOrNowhere)
{
    LoopbackServer site;
    for (const char* path : {"/a", "/b", "/c"})
        site.SetPage(path, "\n", "text/plain");
    LoopbackProxy proxy;
    {
        CoreRig rig(2, CoreRig::Slots::Real);
        theAppSettings.SetBool(L"CustomProxy", true);
        theAppSettings.SetString(L"ProxyList", L"\r\n" + FromUtf8(proxy.HostPort()) + L"\r\n");
        rig.AddStart({FromUtf8(site.Url("/a")), FromUtf8(site.Url("/b"))});
        rig.Run();
        ASSERT_TRUE(rig.notes.WaitForNotifications(1));
        for (const char* path : {"/a", "/b"}) {
            const auto item = rig.Item(FromUtf8(site.Url(path)));
            ASSERT_TRUE(item) << path;
            EXPECT_EQ(item->stat, JS_DONE) << path;
            EXPECT_EQ(item->proxy_index, 0) << path;
        }
    }
    std::vector<std::string> targets = proxy.Targets();
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{site.Url("/a"), site.Url("/b")}));
    EXPECT_EQ(site.Requests().size(), 2u);

    CoreRig rig(2, CoreRig::Slots::Real);
    theAppSettings.SetBool(L"UseProxyFile", true);
    theAppSettings.SetString(L"ProxyFile", Fixture("missing.txt"));
    rig.AddStart({FromUtf8(site.Url("/c"))});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    const auto item = rig.Item(FromUtf8(site.Url("/c")));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->stat, JS_FAILED);
    EXPECT_EQ(item->err, INET_E_RESOURCE_NOT_FOUND);
    EXPECT_EQ(site.Requests().size(), 2u);
    EXPECT_EQ(proxy.Targets().size(), 2u);
}
