// The browser-emulation page: the warning each time every site is chosen
// with scripts on, and trusted entries kept in the form the site list
// matches.
#include "config/wizard/WP_IEParser.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/editlbox.h>

using IEParserPage = PageRig;

// The warning is expected on activation with both switches stored on, and again on every re-check
// of all sites while scripts are on; unchecking shows nothing.
TEST_F(IEParserPage, EverySiteWithScriptsOnWarnsEachTime)
{
    const std::vector<std::wstring> warning{LoadStringText(630)};
    store.SetBool(L"UseJScriptMachine", true);
    store.SetBool(L"JscriptAllSites", true);
    auto* page = MakePage<WP_IEParser>();
    page->OnSetActive();
    EXPECT_EQ(TakeMessages(), warning) << "opened on a project with both set";
    EXPECT_FALSE(page->TrustedList()->IsEnabled());
    for (int round = 0; round < 2; ++round) {
        Click(WP_IEParser::kAllSites, false);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_TRUE(page->TrustedList()->IsEnabled());
        Click(WP_IEParser::kAllSites, true);
        EXPECT_EQ(TakeMessages(), warning) << round;
        // The all-sites switch is written to the store on the click, not only when saving.
        EXPECT_TRUE(store.GetBool(L"JscriptAllSites")) << "stored at once";
    }
    // Turning scripts off is stored at once and disables the trusted list; checking all sites then
    // shows no warning.
    Click(WP_IEParser::kUseScripts, false);
    EXPECT_FALSE(store.GetBool(L"UseJScriptMachine"));
    EXPECT_FALSE(page->TrustedList()->IsEnabled());
    Click(WP_IEParser::kAllSites, true);
    EXPECT_TRUE(TakeMessages().empty()) << "scripts are off";
}

TEST_F(IEParserPage, TrustedEntriesAreStoredAsTheListMatchesThem)
{
    // Of the stored tab-separated entries, "OLD.example" is kept lowercased and ":8080/nohost",
    // which has no host, is dropped on save.
    store.SetString(L"JscriptTrustedSites", L"OLD.example\t:8080/nohost");
    auto* page = MakePage<WP_IEParser>();
    page->OnSetActive();
    // Each refused entry shows exactly one message.
    for (const wchar_t* refused : {L"http://:8080/", L"/shop/", L"exa mple.com"}) {
        EXPECT_FALSE(page->AcceptEntry(refused)) << refused;
        EXPECT_EQ(TakeMessages().size(), 1u);
    }
    // A blank entry is accepted here but left out when saving.
    for (const wchar_t* accepted : {L"   ", L"Example.COM/Shop/"})
        EXPECT_TRUE(page->AcceptEntry(accepted)) << accepted;
    wxArrayString entries;
    page->TrustedList()->GetStrings(entries);
    entries.Add("Example.COM/Shop/");
    entries.Add("   ");
    entries.Add("https://127.0.0.2:8080/a");
    page->TrustedList()->SetStrings(entries);
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"JscriptTrustedSites"), L"old.example\texample.com/shop/\t127.0.0.2/a");
}
