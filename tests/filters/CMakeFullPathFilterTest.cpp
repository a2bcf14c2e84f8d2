#include "filters/CMakeFullPathFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(CMakeFullPathFilter, RelativeLinksBecomeAbsolute)
{
    struct Case
    {
        const wchar_t* page;
        std::wstring link;
        std::wstring expected;
    };
    const std::wstring overlong(2100, L'a');
    // How links combine is UrlParts' business; here, which links are combined.
    const Case cases[] = {
        {L"http://a.test/dir/page.html", L"contact.html", L"http://a.test/dir/contact.html"},
        {L"https://a.test/dir/", L"//cdn.test/x.js", L"https://cdn.test/x.js"},
        // Already absolute, or with a scheme of its own: as it was.
        {L"http://a.test/", L"HTTP://b.test/x/../y", L"HTTP://b.test/x/../y"},
        {L"http://a.test/", L"mailto:info@a.test", L"mailto:info@a.test"},
        // Found on a search page: as it was.
        {L"Search://contacts?q=a", L"page.html", L"page.html"},
        {L"http://a.test/r?u=reSEARCH://x", L"page.html", L"page.html"},
        {L"http://a.test/search:/x/", L"page.html", L"http://a.test/search:/x/page.html"},
        // Not resolvable: as it was.
        {L"not a url", L"page.html", L"page.html"},
        {L"http://a.test/", overlong, overlong},
    };
    std::unique_ptr<CMakeFullPathFilter, ZelkRelease> filter(new CMakeFullPathFilter);
    for (const Case& c : cases) {
        ZK_JOB job;
        job.url = c.page;
        std::vector<std::wstring> fields = {c.link, L"second"};
        EXPECT_TRUE(filter->AcceptResult(L"<html/>", job, L"", fields));
        EXPECT_EQ(fields[0], c.expected) << testing::PrintToString(c.page);
        EXPECT_EQ(fields[1], L"second");
    }
    ZK_JOB job;
    job.url = L"http://a.test/";
    std::vector<std::wstring> none;
    EXPECT_TRUE(filter->AcceptResult(L"", job, L"", none));
    EXPECT_EQ(filter->GetName(), L"filter.AbsolutePaths");
}

// A page with a base of its own: its links are stored where they are fetched.
TEST(CMakeFullPathFilter, RelativeLinksFollowThePagesLinkBase)
{
    std::unique_ptr<CMakeFullPathFilter, ZelkRelease> filter(new CMakeFullPathFilter);
    ZK_JOB job;
    job.url = L"http://127.0.0.2/a/page.html";
    std::vector<std::wstring> fields = {L"start.html"};
    EXPECT_TRUE(filter->AcceptResult(L"", job, L"http://127.0.0.4/docs/", fields));
    EXPECT_EQ(fields[0], L"http://127.0.0.4/docs/start.html");
}

// Control characters never reach a stored link, absolute or not.
TEST(CMakeFullPathFilter, ControlCharactersAreDropped)
{
    std::unique_ptr<CMakeFullPathFilter, ZelkRelease> filter(new CMakeFullPathFilter);
    ZK_JOB job;
    job.url = L"http://127.0.0.2/a/page.html";
    for (const std::wstring& link :
         {std::wstring(L"start\0.html", 11), std::wstring(L"http://127.0.0.3/st\nart.html")}) {
        std::vector<std::wstring> fields = {link};
        EXPECT_TRUE(filter->AcceptResult(L"", job, L"", fields));
        EXPECT_EQ(fields[0].find_first_of(std::wstring(L"\0\n", 2)), std::wstring::npos);
        EXPECT_TRUE(fields[0].ends_with(L"/start.html")) << fields[0];
    }
}
