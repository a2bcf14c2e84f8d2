/*
 * Tests the deep-filter wizard page through the PageRig fixture, driving its controls by id and
 * checking their checked and enabled states, the settings store and the refusal messages. The
 * first test clicks each scope choice and checks which dependent controls it sets and locks. The
 * second seeds the store with a start address and a folder choice, activates the page and checks
 * how the folder is fitted. The third sets several bad values at once and leaves repeatedly,
 * fixing one at a time, so each refusal and its message shows up in the page's order.
 */
#include "config/EntryChecks.h"
#include "config/wizard/WP_DeepFilter.h"

#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "tests/config/PageRig.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {
// Control ids reached only through the rig's Get, Click and Type; kNoLimit, kScanInitialOnly and
// kByFolder are the three scope choices clicked in the first test.
enum
{
    kNoLimit = 1282,
    kScanInitialOnly = 1283,
    kByFolder = 1281,
    kFolder = 1195,
    kAllowSubFolder = 1094,
    kNoExternal = 1090,
    kAllowExternal = 1093,
    kLevels = 1194,
    kUseDomainLevels = 1091,
    kDomainLevels = 1193,
    kUsePerDomain = 1089,
    kPerDomain = 1192,
    kLimitAction = 1443,
};
} // namespace

using DeepFilterPage = PageRig;

// Each scope choice locks what it decides: the start sites force one domain
// level, a folder forces staying on the site.
TEST_F(DeepFilterPage, ScopeChoicesLockWhatTheyDecide)
{
    // Each case is one scope choice and the state expected after clicking it. For kScanInitialOnly
    // the domain box is checked but disabled, so the domain-level edit (expected enabled only when
    // its box is both enabled and checked) is disabled.
    const struct
    {
        int scope;
        bool domainChecked, domainEnabled, externalChecked, externalEnabled, folderEnabled;
    } cases[] = {
        {kNoLimit, false, true, false, true, false},
        {kScanInitialOnly, true, false, false, true, false},
        {kByFolder, false, false, true, false, true},
    };
    auto* page = MakePage<WP_DeepFilter>();
    for (const auto& c : cases) {
        // Unchecking kNoExternal before every click means only kByFolder's own click can check it,
        // since that is the only case expecting it checked.
        Get<wxCheckBox>(kNoExternal)->SetValue(false);
        Click(c.scope);
        EXPECT_EQ(Get<wxCheckBox>(kUseDomainLevels)->GetValue(), c.domainChecked) << c.scope;
        EXPECT_EQ(Get<wxCheckBox>(kUseDomainLevels)->IsEnabled(), c.domainEnabled) << c.scope;
        EXPECT_EQ(Get<wxTextCtrl>(kDomainLevels)->IsEnabled(), c.domainEnabled && c.domainChecked)
            << c.scope;
        EXPECT_EQ(Get<wxCheckBox>(kNoExternal)->GetValue(), c.externalChecked) << c.scope;
        EXPECT_EQ(Get<wxCheckBox>(kNoExternal)->IsEnabled(), c.externalEnabled) << c.scope;
        // kAllowExternal is expected enabled exactly when kNoExternal is checked, so only under
        // the folder choice.
        EXPECT_EQ(Get<wxCheckBox>(kAllowExternal)->IsEnabled(), c.externalChecked) << c.scope;
        EXPECT_EQ(Get<wxTextCtrl>(kFolder)->IsEnabled(), c.folderEnabled) << c.scope;
        EXPECT_EQ(Get<wxCheckBox>(kAllowSubFolder)->IsEnabled(), c.folderEnabled) << c.scope;
        // Only the start-sites choice forces the domain-level text, to "1".
        if (c.scope == kScanInitialOnly) {
            EXPECT_EQ(Get<wxTextCtrl>(kDomainLevels)->GetValue(), "1");
        }
    }
    // The action list goes with the per-domain line.
    Click(kUsePerDomain, false);
    // With the per-domain line off, both its count edit and the limit-action control are disabled;
    // turning it on again enables the action control.
    EXPECT_FALSE(Get<wxWindow>(kPerDomain)->IsEnabled());
    EXPECT_FALSE(Get<wxWindow>(kLimitAction)->IsEnabled());
    Click(kUsePerDomain, true);
    EXPECT_TRUE(Get<wxWindow>(kLimitAction)->IsEnabled());
    // Saving writes the per-domain switch that was last turned on.
    page->SaveSettings();
    EXPECT_TRUE(store.GetBool(L"DPD_UseDocumentPerDomainLimit"));
}

// Showing the page fits a stored folder choice to the start: a search or a
// local file cannot be held to a folder; a URL start without the folder
// choice gets a fresh folder from its parsed address, a typed one stays.
TEST_F(DeepFilterPage, ShowingThePageFitsTheFolderToTheStart)
{
    const struct
    {
        bool search;
        const wchar_t* start;
        bool byFolder;
        const wchar_t* folder;
        bool folderAllowed;
        bool byFolderAfter;
        const wchar_t* folderAfter;
    } cases[] = {
        {true, L"http://127.0.0.2/docs/", true, L"http://127.0.0.2/docs/", false, false,
         L"http://127.0.0.2/docs/"},
        {false, L"file:///tmp/start.html", true, L"file:///tmp/", false, false, L"file:///tmp/"},
        {false, L"http://127.0.0.2:8080/docs/?q=a/b", false, L"http://old.example/x/", true, false,
         L"http://127.0.0.2:8080/docs/"},
        {false, L"http://127.0.0.2/docs/?q=a/b", true, L"", true, true, L"http://127.0.0.2/docs/"},
        {false, L"http://127.0.0.2/docs/a.html", true, L"http://127.0.0.2/typed/", true, true,
         L"http://127.0.0.2/typed/"},
    };
    for (const auto& c : cases) {
        // Clearing the store keeps keys from the previous case out of this one.
        store.Clear();
        store.SetBool(L"UseSearch", c.search);
        store.SetBool(L"UseUrl", !c.search);
        store.SetString(L"InitialUrl", c.start);
        store.SetBool(L"DPS_LimitByFolder", c.byFolder);
        store.SetBool(L"DPS_NoLimit", !c.byFolder);
        store.SetString(L"DPS_LimitFolder", c.folder);
        auto* page = MakePage<WP_DeepFilter>();
        // Activation alone does the fitting; each result is checked both in the store and in the
        // controls.
        page->OnSetActive();
        EXPECT_EQ(Get<wxWindow>(kByFolder)->IsEnabled(), c.folderAllowed) << c.start;
        EXPECT_EQ(store.GetBool(L"DPS_LimitByFolder"), c.byFolderAfter) << c.start;
        EXPECT_EQ(store.GetBool(L"DPS_NoLimit"), !c.byFolderAfter) << c.start;
        EXPECT_EQ(Get<wxRadioButton>(kByFolder)->GetValue(), c.byFolderAfter) << c.start;
        EXPECT_EQ(store.GetString(L"DPS_LimitFolder"), c.folderAfter) << c.start;
        EXPECT_EQ(Get<wxTextCtrl>(kFolder)->GetValue(), c.folderAfter) << c.start;
        // Each case builds its own page and destroys it before the next.
        page->Destroy();
    }
}

// Refusals come in the page's order, each with its message; negative levels
// become 5.
TEST_F(DeepFilterPage, RefusesBadValuesInOrder)
{
    // A URL start, so the folder choice stays allowed for this test.
    store.SetBool(L"UseUrl", true);
    store.SetString(L"InitialUrl", L"http://127.0.0.2/docs/");
    auto* page = MakePage<WP_DeepFilter>();
    page->OnSetActive();
    // LeavePage(1) returns whether the page lets the user go on; it is called again after each
    // correction.
    const auto leave = [&] { return page->LeavePage(1); };
    Click(kUsePerDomain, true);
    Type(kPerDomain, "0");
    Click(kByFolder);
    Type(kFolder, "  ");
    Click(1092, true);
    Type(kLevels, "12ab");
    EXPECT_FALSE(leave());
    // The first refusal is the level that is no whole number, its message formatted with the typed
    // text.
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{FormatStringText(
                                  LoadStringText(kNotAWholeNumberText), {L"12ab"})});
    // A negative level is refused once and replaced by 5 in both store and edit, so the next leave
    // gets past it and stops at the blank folder.
    Type(kLevels, "-3");
    EXPECT_FALSE(leave());
    EXPECT_EQ(store.GetNumber(L"DPL_Limit"), 5);
    EXPECT_EQ(Get<wxTextCtrl>(kLevels)->GetValue(), "5");
    EXPECT_FALSE(leave());
    // Typed without a trailing slash; it is stored with one.
    Type(kFolder, "http://127.0.0.2/docs");
    EXPECT_FALSE(leave());
    Type(kPerDomain, "12");
    // Only after the per-domain count goes from 0 to 12 does leaving succeed; the three refusals
    // since the first one are collected together.
    EXPECT_TRUE(leave());
    EXPECT_EQ(TakeMessages(), (std::vector<std::wstring>{LoadStringText(356), LoadStringText(386),
                                                         LoadStringText(407)}));
    EXPECT_EQ(store.GetString(L"DPS_LimitFolder"), L"http://127.0.0.2/docs/")
        << "a typed folder is a prefix ending in /";
    EXPECT_EQ(store.GetNumber(L"DPD_DocumentPerDomainLimit"), 12);
    // Under no limit, a negative domain level is refused the same way: stored as 5, with the same
    // message as the negative level above.
    Click(kNoLimit);
    Click(kUseDomainLevels, true);
    Type(kDomainLevels, "-1");
    EXPECT_FALSE(leave());
    EXPECT_EQ(store.GetNumber(L"DPD_Limit"), 5);
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(356)});
}
