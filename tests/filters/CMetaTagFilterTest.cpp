#include "filters/CMetaTagFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

// Which tags a project keeps, by name and by the page's domain depth.
TEST(CMetaTagFilter, KeepsTagsByListAndByTheSiteOfThePage)
{
    ScopedSettings keep(theProjectSettings);
    const struct
    {
        bool useList, exclude, initialOnly, interOnly;
        const wchar_t* list;
        const wchar_t* name;
        int domainDepth;
        bool kept;
    } cases[] = {
        {false, false, false, false, L"", L"generator", 0, true},     // all tags
        {true, false, false, false, L"keywords\nauthor", L"keywords", 0, true},
        {true, false, false, false, L"keywords\nauthor", L"KeyWords", 3, true}, // any case
        {true, false, false, false, L"keywords\nauthor", L"keyword", 0, false}, // whole name
        {true, false, false, false, L"Keywords", L" keywords ", 0, true},
        {true, false, false, false, L"", L"keywords", 0, false},      // empty list keeps none
        {true, true, false, false, L"keywords", L"keywords", 0, false}, // exclude mode
        {true, true, false, false, L"keywords", L"robots", 0, true},
        {true, true, false, false, L"", L"robots", 0, true},
        {false, false, true, false, L"", L"robots", 0, true},         // start site
        {false, false, true, false, L"", L"robots", 1, false},
        {false, false, false, true, L"", L"robots", 0, false},        // across sites only
        {false, false, false, true, L"", L"robots", 2, true},
        {true, false, true, false, L"robots", L"robots", 1, false},
    };
    CMetaTagFilter filter;
    for (const auto& c : cases) {
        theProjectSettings.SetBool(L"MetaScanAll", !c.useList);
        theProjectSettings.SetBool(L"MetaScanList", c.useList);
        theProjectSettings.SetBool(L"MetaExcludeList", c.exclude);
        theProjectSettings.SetBool(L"MetaScanInitialSite", c.initialOnly);
        theProjectSettings.SetBool(L"MetaScanInterLinks", c.interOnly);
        theProjectSettings.SetString(L"MetaList", c.list);
        filter.LoadSettings();
        ZK_JOB job;
        job.dom_dp = c.domainDepth;
        std::vector<std::wstring> fields = {c.name, L"content", L"1"};
        EXPECT_EQ(filter.AcceptResult(L"", job, L"", fields), c.kept)
            << c.name << " list \"" << c.list << "\" depth " << c.domainDepth;
        EXPECT_EQ(fields[0], c.name) << "the filter never changes a field";
    }
}
