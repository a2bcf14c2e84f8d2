#include "foundation/UrlParts.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct CombineCase
{
    const wchar_t* base;
    std::wstring link;
    std::optional<std::wstring> combined;
};

TEST(UrlParts, CombinesLinksWithTheirPage)
{
    const CombineCase cases[] = {
        {L"http://a.example/d/p.html", L"q.html", L"http://a.example/d/q.html"},
        {L"http://a.example/d/p.html", L"../q.html?x=1&y=2#top",
         L"http://a.example/q.html?x=1&y=2#top"},
        {L"http://a.example/d/p.html", L"//b.example/r", L"http://b.example/r"},
        {L"http://a.example/d/p.html", L"?page=2", L"http://a.example/d/p.html?page=2"},
        {L"http://a.example/d/p.html", L"https://c.example", L"https://c.example/"},
        {L"HTTP://a.example/x/../y", L"HTTP://a.example/x/../y", L"http://a.example/y"},
        {L"search://engine?s=x", L"usageo://bsearch?a=1", L"usageo://bsearch/?a=1"},
        // A link against itself (an absolute link put in normal form).
        {L"https://a.example:443/%7e/a b?q#f", L"https://a.example:443/%7e/a b?q#f",
         L"https://a.example:443/%7e/a b?q#f"},
        {L"mailto:a@b.example", L"mailto:a@b.example", std::nullopt},
        {L"http:/a.example/x", L"http:/a.example/x", L"http://a.example/a.example/x"},
        // The page's own scheme without slashes: a path on the page's host, as
        // browsers read it; another scheme names a host.
        {L"http://a.example/d/p.html", L"http:/path", L"http://a.example/path"},
        {L"http://a.example/d/p.html", L"HTTP:q.html", L"http://a.example/d/q.html"},
        {L"https://a.example/d/p.html", L"https:/path?x=1", L"https://a.example/path?x=1"},
        {L"https://a.example/d/p.html", L"http:/path", L"http://path/"},
        {L"not a url", L"q.html", std::nullopt},
        {L"http://a.example/", L"", std::nullopt},
        {L"http://a.example/", L"/" + std::wstring(2084, L'a'), std::nullopt},
        {L"http://a.example/", L"/" + std::wstring(2070, L'a'),
         std::nullopt}, // the outcome is too long
    };
    for (const CombineCase& c : cases) {
        std::wstring combined = L"untouched";
        const bool ok = UrlParts::Combine(c.base, c.link, combined);
        EXPECT_EQ(ok, c.combined.has_value()) << c.link.substr(0, 40);
        EXPECT_EQ(combined, c.combined.value_or(L"untouched")) << c.link.substr(0, 40);
    }
}

} // namespace

TEST(UrlParts, FolderOfAUrlEndsAtTheLastSlashOfItsPath)
{
    const struct
    {
        const wchar_t* url;
        const wchar_t* folder;
    } cases[] = {
        {L"http://a.b/x/y.html?q=1/2#f/g", L"http://a.b/x/"},
        {L"http://a.b/x", L"http://a.b/"},
        {L"http://a.b", L"http://a.b/"},
        {L"http://a.b/x/", L"http://a.b/x/"},
        {L"https://a.b:8080/x/y/z?q", L"https://a.b:8080/x/y/"},
        {L"http://user:pw@a.b/x/y", L"http://a.b/x/"},
        {L"search://engine/?s=x", L"search://engine/"},
        {L"mailto:a@b.example", L""},
        {L"not a url", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlParts::FolderOf(c.url), c.folder) << c.url;
}
