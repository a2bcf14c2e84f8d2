/*
 * Tests a filter that decides whether a link found on a page may be followed. It judges from the
 * parent's and the link's jobs and from project settings: a folder limit on the start site, a
 * link-depth limit, a domain-depth limit, and rules for other sites and search pages. Each table
 * row clears the settings, sets its own flags, numbers and folder, loads a fresh filter, clears
 * the settings again, and asks AcceptLink about the link with its parent.
 */
#include "filters/CDeepLimitFilter.h"

#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// deep and domainDepth go into the job's deep and dom_dp fields.
struct Page
{
    const wchar_t* url;
    int deep;
    int domainDepth;
};

// dom_id comes from GetDomainHash of the URL; the same-site rows rely on it matching for pages of
// one host.
ZK_JOB Job(const Page& page)
{
    ZK_JOB job;
    job.url = page.url;
    job.dom_id = GetDomainHash(page.url, 0);
    job.deep = page.deep;
    job.dom_dp = page.domainDepth;
    return job;
}

// The start site's folder limit: "http://site.test/dir/" and its pages only.
const std::vector<const wchar_t*> kFolder = {L"UseUrl", L"DPS_LimitByFolder"};
const std::vector<const wchar_t*> kFolderWithSub = {L"UseUrl", L"DPS_LimitByFolder",
                                                    L"DPS_AllowSubFolder"};

} // namespace

TEST(CDeepLimitFilter, KeepsLinksWithinFolderDepthAndSite)
{
    struct Case
    {
        const char* name;
        std::vector<const wchar_t*> flags;
        std::vector<std::pair<const wchar_t*, int>> numbers;
        const wchar_t* folder;
        Page parent, link;
        bool accepted;
    };
    // The start page of the start site, a page found one level below it, a page on another site,
    // and a search page.
    const Page home = {L"http://site.test/", 0, 0};
    const Page page = {L"http://site.test/a.html", 1, 0};
    const Page external = {L"http://elsewhere.test/", 1, 1};
    const Page search = {L"search://engine/?q=contact", 0, 0};
    // clang-format off
    const Case cases[] = {
        {"page in the folder", kFolder, {}, L" HTTP://Site.test/Dir/ ", home, {L"http://site.test/dir/a.html", 1, 0}, true},
        {"the same page in upper case", kFolder, {}, L"http://site.test/dir/", home, {L"HTTP://SITE.TEST/DIR/A.HTML", 1, 0}, true},
        {"page in a sub-folder", kFolder, {}, L"http://site.test/dir/", home, {L"http://site.test/dir/sub/a.html", 1, 0}, false},
        {"page outside the folder", kFolder, {}, L"http://site.test/dir/", home, {L"http://site.test/b.html", 1, 0}, false},
        {"a slash in the query is no sub-folder", kFolder, {}, L"http://site.test/dir/", home, {L"http://site.test/dir/a.php?next=/x/y", 1, 0}, true},
        {"sub-folders allowed", kFolderWithSub, {}, L"http://site.test/dir/", home, {L"http://site.test/dir/sub/a.html", 1, 0}, true},
        {"other sites are not held to the folder", kFolder, {}, L"http://site.test/dir/", home, {L"http://other.test/x/y.html", 1, 1}, true},
        {"empty folder refuses the start site", kFolder, {}, L"", home, {L"http://site.test/dir/a.html", 1, 0}, false},
        {"empty folder, sub-folders allowed", kFolderWithSub, {}, L"", home, {L"http://site.test/b.html", 1, 0}, true},
        {"no folder limit without UseUrl", {L"DPS_LimitByFolder"}, {}, L"http://site.test/dir/", home, {L"http://site.test/b.html", 1, 0}, true},
        {"no folder limit with DPS_NoLimit", {L"UseUrl", L"DPS_LimitByFolder", L"DPS_NoLimit"}, {}, L"http://site.test/dir/", home, {L"http://site.test/b.html", 1, 0}, true},

        {"link depth at the limit", {L"DPL_UseLimit"}, {{L"DPL_Limit", 5}}, nullptr, page, {L"http://site.test/b.html", 5, 0}, true},
        {"link depth past the limit", {L"DPL_UseLimit"}, {{L"DPL_Limit", 5}}, nullptr, page, {L"http://site.test/b.html", 6, 0}, false},
        {"link depth limit off", {}, {{L"DPL_Limit", 5}}, nullptr, page, {L"http://site.test/b.html", 60, 0}, true},
        {"domain depth at the limit", {L"DPD_UseLimit"}, {{L"DPD_Limit", 1}}, nullptr, page, {L"http://other.test/", 2, 1}, true},
        {"domain depth past the limit", {L"DPD_UseLimit"}, {{L"DPD_Limit", 1}}, nullptr, external, {L"http://third.test/", 2, 2}, false},

        {"no external sites", {L"DPD_NoExternal"}, {}, nullptr, page, {L"http://other.test/", 2, 1}, false},
        {"no external sites, same site", {L"DPD_NoExternal"}, {}, nullptr, page, {L"http://site.test/b.html", 2, 0}, true},
        {"external pages allowed", {L"DPD_NoExternal", L"DPS_AllowExternal"}, {}, nullptr, page, {L"http://other.test/", 2, 1}, true},
        {"but not the links within them", {L"DPD_NoExternal", L"DPS_AllowExternal"}, {}, nullptr, external, {L"http://elsewhere.test/b.html", 2, 1}, false},
        {"allowing external pages alone does nothing", {L"DPS_AllowExternal"}, {}, nullptr, external, {L"http://elsewhere.test/b.html", 2, 1}, true},
        {"other sites from start pages only: from a start page", {L"DPS_ScanInitialOnly"}, {}, nullptr, home, {L"http://other.test/", 1, 1}, true},
        {"other sites from start pages only: from a found page", {L"DPS_ScanInitialOnly"}, {}, nullptr, page, {L"http://other.test/", 2, 1}, false},

        // A search page has no site: its results are where the crawl starts,
        // one link below the search, within the depth the user set.
        {"search result with no external sites", {L"DPD_NoExternal"}, {}, nullptr, search, {L"http://found.test/", 1, 0}, true},
        {"search result at depth 1", {L"DPL_UseLimit"}, {{L"DPL_Limit", 1}}, nullptr, search, {L"http://found.test/", 1, 0}, true},
        {"a result's link past depth 1", {L"DPL_UseLimit"}, {{L"DPL_Limit", 1}}, nullptr, {L"http://found.test/", 1, 0}, {L"http://found.test/a.html", 2, 0}, false},
        {"a result's link off its site", {L"DPD_NoExternal"}, {}, nullptr, {L"http://found.test/", 1, 0}, {L"http://other.test/", 2, 1}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theProjectSettings.Clear();
        // Every row uses site.test as the start site, and the folder and external-site rules
        // compare against it.
        theProjectSettings.SetString(L"InitialUrl", L"http://site.test/");
        for (const wchar_t* flag : c.flags)
            theProjectSettings.SetBool(flag, true);
        for (const auto& [key, value] : c.numbers)
            theProjectSettings.SetNumber(key, value);
        // A null folder leaves DPS_LimitFolder unset; the rows that test an empty folder pass an
        // empty string instead.
        if (c.folder)
            theProjectSettings.SetString(L"DPS_LimitFolder", c.folder);
        CDeepLimitFilter filter;
        filter.LoadSettings();
        // Cleared before the check, so the answer must come from what LoadSettings took in.
        theProjectSettings.Clear();

        const ZK_JOB parent = Job(c.parent);
        // The folder is trimmed and compared ignoring case. A limit equal to the depth still
        // passes (link depth 5 of 5, domain depth 1 of 1), and one more is refused.
        // DPS_AllowExternal matters only together with DPD_NoExternal: it then admits an external
        // page but not the links found on it.
        EXPECT_EQ(filter.AcceptLink(&parent, Job(c.link)), c.accepted);
    }
}
