/*
 * Checks the wizard's page order: NextWizardPage and PrevWizardPage move from a page to the next
 * relevant one, using boolean keys in a settings store and a bitset of pages present, and return
 * -1 past either end. Every case is walked forward from page 0 and backward from WIZ_FINISH, with
 * all pages present and with only a few built.
 */
#include "config/WizardPageOrder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

WizardPageSet All()
{
    // set() with no arguments turns every bit on.
    return WizardPageSet().set();
}

// The pages Next visits from page 0 to the end.
std::vector<int> NextWalk(const CZelkSettings& store, const WizardPageSet& present)
{
    // Page 0 is listed without a query; the walk stops at the first negative answer.
    std::vector<int> walk = {0};
    for (int page = NextWizardPage(store, 0, present); page >= 0;
         page = NextWizardPage(store, page, present))
        walk.push_back(page);
    return walk;
}

std::vector<int> BackWalk(const CZelkSettings& store, const WizardPageSet& present)
{
    // Each earlier page is inserted in front, so the backward walk reads in forward order and
    // compares directly with NextWalk.
    std::vector<int> walk = {WIZ_FINISH};
    for (int page = PrevWizardPage(store, WIZ_FINISH, present); page >= 0;
         page = PrevWizardPage(store, page, present))
        walk.insert(walk.begin(), page);
    return walk;
}

void SetKeys(CZelkSettings& store, std::initializer_list<const wchar_t*> keys)
{
    for (const wchar_t* key : keys)
        store.SetBool(key, true);
}

} // namespace

// Every kind and key combination: Next walks the relevant pages in order and
// Back retraces the same walk, all pages present or only those built.
TEST(WizardPageOrder, NextVisitsTheRelevantPagesAndBackRetracesThem)
{
    // Pages missing from the set are skipped. The ScanMeta row walks 0, 7, 9, 1, 16 with all pages
    // but 0, 9, 1, 16 with these.
    WizardPageSet built;
    for (int page : {0, 1, 9, 16})
        built.set(static_cast<std::size_t>(page));
    const struct
    {
        std::initializer_list<const wchar_t*> keys;
        std::vector<int> all;
        std::vector<int> builtOnly;
    } cases[] = {
        {{}, {0, 1, 16}, {0, 1, 16}},
        {{L"ScanEmail", L"AllEmails"}, {0, 1, 16}, {0, 1, 16}},
        {{L"ScanEmail", L"EmailByCountry"}, {0, 3, 4, 1, 16}, {0, 1, 16}},
        {{L"ScanEmail", L"USAGeo", L"UseQueueLinksFilter", L"DPS_Advanced", L"UseUrl",
          L"WebFormUsed"},
         {0, 5, 16},
         {0, 16}},
        // Without e-mail the geography keys mean nothing.
        {{L"USAGeo", L"EmailByCountry"}, {0, 1, 16}, {0, 1, 16}},
        {{L"FaxHarvester", L"ScanLinks"}, {0, 6, 8, 1, 16}, {0, 1, 16}},
        {{L"ScanMeta", L"ScanUseRegExp"}, {0, 7, 9, 1, 16}, {0, 9, 1, 16}},
        {{L"DPS_Advanced", L"AuthorizationRequired"}, {0, 1, 2, 16}, {0, 1, 16}},
        {{L"AuthorizationRequired", L"UseUrl", L"WebFormUsed"}, {0, 1, 10, 11, 16}, {0, 1, 16}},
        // The web-form page follows a start address only, and skips nothing.
        {{L"UseUrl", L"WebFormUsed", L"UseKeywordsFilter"}, {0, 1, 11, 14, 16}, {0, 1, 16}},
        {{L"WebFormUsed"}, {0, 1, 16}, {0, 1, 16}},
        {{L"UseQueueLinksFilter", L"UseJScriptFilter", L"UseKeywordsFilter",
          L"UseJScriptMachine"},
         {0, 1, 12, 13, 14, 15, 16},
         {0, 1, 16}},
    };
    for (const auto& c : cases) {
        CZelkSettings store;
        SetKeys(store, c.keys);
        // The pointer difference gives the case's row, which labels failures.
        const std::size_t row = static_cast<std::size_t>(&c - cases);
        EXPECT_EQ(NextWalk(store, All()), c.all) << row;
        EXPECT_EQ(BackWalk(store, All()), c.all) << row;
        EXPECT_EQ(NextWalk(store, built), c.builtOnly) << row;
        EXPECT_EQ(BackWalk(store, built), c.builtOnly) << row;
    }
}

TEST(WizardPageOrder, TheEndsHaveNoFurtherPage)
{
    CZelkSettings store;
    EXPECT_EQ(NextWizardPage(store, WIZ_FINISH, All()), -1);
    EXPECT_EQ(PrevWizardPage(store, WIZ_WHAT_SEARCH, All()), -1);
    // With no keys set, the web-form page is not relevant; the rows above show it needs UseUrl and
    // WebFormUsed together.
    EXPECT_FALSE(IsWizardPageRelevant(store, WIZ_WEB_FORM));
}
