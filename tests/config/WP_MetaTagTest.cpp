/*
 * Tests the META-tag page: adding names to its list, how the list and the scan mode are saved, and
 * which settings leaving refuses. Names are added through the name combo and saved
 * newline-separated in MetaList. Each refusal case seeds the store, builds a page that reads it,
 * leaves once and checks the single message.
 */
#include "config/EntryChecks.h"
#include "config/wizard/WP_MetaTag.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/combobox.h>
#include <wx/listctrl.h>

namespace {
enum
{
    kScanAll = 1290,
    kScanList = 1291,
    kExclude = 1120,
    kList = 1266,
    kName = 1165,
    kAdd = 1007,
    kInitialSite = 1118,
    kInterLinks = 1119,
};
} // namespace

using MetaTagPage = PageRig;

// Names join the list trimmed, in lower case and once; a name that would
// split the stored rows is refused.
TEST_F(MetaTagPage, AddsEachNameOnceInLowerCase)
{
    auto* page = MakePage<WP_MetaTag>();
    // The list stays disabled until the list choice is clicked.
    EXPECT_FALSE(Get<wxWindow>(kList)->IsEnabled()) << "all META is the default";
    Click(kScanList);
    EXPECT_TRUE(Get<wxWindow>(kAdd)->IsEnabled());
    // All five adds succeed, even the empty one, yet only "keywords" and "robots" are saved: names
    // are trimmed and lowercased, and repeats and empties add nothing.
    for (const char* typed : {" Keywords ", "keywords", "KEYWORDS", "", "robots"}) {
        Get<wxComboBox>(kName)->SetValue(typed);
        EXPECT_TRUE(page->AddName());
    }
    Get<wxComboBox>(kName)->SetValue("a\tb");
    EXPECT_FALSE(page->AddName());
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(kSeparatorInEntryText)});
    EXPECT_EQ(Get<wxComboBox>(kName)->GetCount(), 12u);
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"MetaList"), L"keywords\nrobots");
    EXPECT_TRUE(store.GetBool(L"MetaScanList"));
    EXPECT_FALSE(store.GetBool(L"MetaScanAll"));
}

// Settings under which no tag could ever be collected are refused.
TEST_F(MetaTagPage, RefusesSettingsThatKeepNoTag)
{
    // An empty list is refused in list mode unless it is an exclude list; turning on both the
    // start-site and the inter-link restriction is refused, either one alone is accepted.
    const struct
    {
        bool useList, exclude, initialOnly, interOnly;
        const wchar_t* list;
        unsigned refusal;
    } cases[] = {
        {true, false, false, false, L"", kEmptyMetaListText},
        {true, true, false, false, L"", 0},
        {false, false, false, false, L"", 0},
        {true, false, false, false, L"keywords", 0},
        {false, false, true, true, L"", kBothMetaRestrictionsText},
        {false, false, true, false, L"", 0},
    };
    for (const auto& c : cases) {
        store.SetBool(L"MetaScanAll", !c.useList);
        store.SetBool(L"MetaScanList", c.useList);
        store.SetBool(L"MetaExcludeList", c.exclude);
        store.SetBool(L"MetaScanInitialSite", c.initialOnly);
        store.SetBool(L"MetaScanInterLinks", c.interOnly);
        store.SetString(L"MetaList", c.list);
        auto* page = MakePage<WP_MetaTag>();
        // The page reads the store when built; each refusal shows one message.
        EXPECT_EQ(page->LeavePage(1), c.refusal == 0) << c.list;
        const std::vector<std::wstring> shown = TakeMessages();
        EXPECT_EQ(shown.size(), c.refusal == 0 ? 0u : 1u);
        if (c.refusal != 0 && !shown.empty()) {
            EXPECT_EQ(shown[0], LoadStringText(c.refusal));
        }
        page->Destroy();
    }
}
