/*
 * Tests CTabProxies through PageRig, which builds the page on the rig's store, sets its controls
 * and collects the messages the page shows. The first test walks a table of settings through
 * LeavePage(1), checking whether the page is left and which single message appears. The second
 * checks which controls each box enables. It also checks that keys with no visible control keep
 * their stored values, and that a time-out below 1 is replaced.
 */
#include "config/CTabProxies.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/textctrl.h>

using ProxiesPage = PageRig;

// Settings that cannot work are refused with one message each, checked in
// a fixed order; the user stays on the page.
TEST_F(ProxiesPage, RefusalsComeInTheirOrder)
{
    // Expected messages come from the string table by id, so they follow the program's own texts.
    const std::wstring noSource = LoadStringText(522);
    const std::wstring emptyList = LoadStringText(355);
    const std::wstring noFile = LoadStringText(474);
    // Each row sets ProxyZelk and three boxes before typing the list. The third row has both an
    // empty list and a file box with no file, yet expects only the list message, which fixes the
    // order.
    const struct
    {
        const char* name;
        bool proxyOnly, useFile, custom, zelk;
        const char* list;
        bool accepted;
        std::wstring message;
    } cases[] = {
        {"proxies only, no source", true, false, false, false, "", false, noSource},
        {"proxies only, the hidden site source", true, false, false, true, "", true, {}},
        {"empty list before missing file", true, true, true, false, "", false, emptyList},
        {"missing file", false, true, true, false, "a:1\n", false, noFile},
        {"direct", false, false, false, false, "", true, {}},
        {"list only", true, false, true, false, "\n a:1 \n", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing gives each row the store's defaults; ProxyZelk is set before the page is built
        // so the page reads it on opening.
        store.Clear();
        store.SetBool(L"ProxyZelk", c.zelk);
        auto* page = Build(new CTabProxies());
        Click(CTabProxies::kProxyOnly, c.proxyOnly);
        Click(CTabProxies::kUseProxyFile, c.useFile);
        Click(CTabProxies::kCustomProxy, c.custom);
        Type(CTabProxies::kProxyList, c.list);
        EXPECT_EQ(page->LeavePage(1), c.accepted);
        const std::vector<std::wstring> shown = TakeMessages();
        if (c.message.empty())
            EXPECT_TRUE(shown.empty());
        else
            EXPECT_EQ(shown, std::vector<std::wstring>{c.message});
        // Each row destroys its page so the next row builds a new one.
        page->Destroy();
    }
    EXPECT_EQ(store.GetString(L"ProxyList"), L"a:1") << "outer blanks and line breaks trimmed";
}

TEST_F(ProxiesPage, ControlsFollowTheirBoxesAndHiddenKeysKeepTheirValues)
{
    store.SetBool(L"ProxyCache", true);
    store.SetBool(L"FastProxies", true);
    // A stored time-out of 0 lets the test see it replaced on save.
    store.SetNumber(L"ProxyTimeout", 0);
    store.SetString(L"ProxyFile", L"/tmp/p.txt");
    auto* page = Build(new CTabProxies());
    EXPECT_FALSE(Get<wxTextCtrl>(CTabProxies::kProxyFile)->IsEnabled());
    EXPECT_FALSE(Get<wxTextCtrl>(CTabProxies::kProxyList)->IsEnabled());
    Click(CTabProxies::kUseProxyFile);
    EXPECT_TRUE(Get<wxTextCtrl>(CTabProxies::kProxyFile)->IsEnabled());
    // The cache control is not on screen, yet its stored true value must survive the save.
    EXPECT_FALSE(Get<wxWindow>(CTabProxies::kProxyCache)->IsShownOnScreen());

    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_TRUE(store.GetBool(L"ProxyCache"));
    EXPECT_TRUE(store.GetBool(L"FastProxies"));
    EXPECT_EQ(store.GetNumber(L"ProxyTimeout"), 5) << "a time-out below 1 becomes 5";
    EXPECT_EQ(Get<wxTextCtrl>(CTabProxies::kProxyTimeout)->GetValue(), "5");
    EXPECT_EQ(store.GetString(L"ProxyFile"), L"/tmp/p.txt");
}
