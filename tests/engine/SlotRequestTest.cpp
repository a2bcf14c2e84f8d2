/*
 * Tests how a queued item becomes a download request. MakeDownloadRequest copies the item's
 * address and referrer and the slot's size and time limits, and adds Basic credentials only for
 * the project's start origin. MayDownload decides, from an item's parent and referrer, whether a
 * local file or a pseudo-URL may be fetched.
 */
#include "engine/SlotRequest.h"
#include "foundation/CZelkSettings.h"
#include "foundation/UrlHelpers.h"

#include <gtest/gtest.h>

namespace {

// Depth follows the parent: 0 when the parent is 0, and 1 otherwise.
ZK_JOB Item(const wchar_t* url, std::uint32_t parent = 7, const wchar_t* referrer = L"")
{
    ZK_JOB item;
    item.url = url;
    item.parent = parent;
    item.deep = parent ? 1 : 0;
    item.ref = referrer;
    return item;
}

TEST(SlotRequest, CarriesTheItemAndTheSlotsLimits)
{
    CZelkSettings project;
    const DOWNLOAD_REQUEST request =
        MakeDownloadRequest(Item(L"http://site.example/a", 7, L"http://site.example/"),
                            SlotLimits{4096, 45, nullptr}, nullptr, project);
    EXPECT_EQ(request.url, L"http://site.example/a");
    EXPECT_EQ(request.referrer, L"http://site.example/");
    EXPECT_EQ(request.sizeLimit, 4096u);
    EXPECT_EQ(request.timeoutSeconds, 45u);
    // No argument sets the redirect budget of 5, the keeping of zero-byte answers or the refusal
    // to follow silently, so these are the request's own defaults.
    EXPECT_EQ(request.redirectBudget, 5);
    EXPECT_TRUE(request.keepZeroBytes);
    EXPECT_FALSE(request.followSilently);
    EXPECT_TRUE(request.login.empty());
}

TEST(SlotRequest, CredentialsGoOnlyToTheStartOrigin)
{
    const struct
    {
        bool basic;
        const wchar_t* url;
        bool sent;
    } cases[] = {
        {true, L"http://site.example/deeper/page.html", true},
        {true, L"http://SITE.example:80/x", true},
        {true, L"https://site.example/", false},
        {true, L"http://site.example:8080/", false},
        {true, L"http://www.site.example/", false},
        {true, L"http://other.example/", false},
        {false, L"http://site.example/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.basic << " " << c.url);
        CZelkSettings project;
        project.SetBool(L"AuthBasicHTTP", c.basic);
        project.SetString(L"InitialUrl", L"http://site.example/start/");
        project.SetString(L"AuthBasicLogin", L"user");
        project.SetString(L"AuthBasicPassword", L"secret");
        // Empty slot limits and null pointers are passed, so only the credential fields are
        // checked.
        const DOWNLOAD_REQUEST request = MakeDownloadRequest(Item(c.url), {}, nullptr, project);
        EXPECT_EQ(request.login, c.sent ? L"user" : L"");
        EXPECT_EQ(request.password, c.sent ? L"secret" : L"");
    }
}

TEST(SlotRequest, LocalFilesAndPseudoUrlsOnlyFromTheUserOrTheirOwnKind)
{
    // Only "search" counts as a known pseudo scheme in these cases.
    SetKnownSchemeQuery([](std::wstring_view scheme) { return scheme == L"search"; });
    const struct
    {
        ZK_JOB item;
        bool allowed;
    } cases[] = {
        {Item(L"http://site.example/", 7, L"file:///home/u/links.html"), true},
        {Item(L"file:///home/u/links.html", 0), true},
        {Item(L"file:///etc/passwd", 7, L"http://evil.example/"), false},
        {Item(L"file:///home/u/more.html", 7, L"file:///home/u/links.html"), true},
        {Item(L"search://gg?s=x", 0), true},
        {Item(L"search://gg?s=x&p=2", 7, L"search://gg?s=x"), true},
        {Item(L"search://gg?s=x", 7, L"http://evil.example/"), false},
        {Item(L"search://gg?s=x", 7, L"file:///home/u/links.html"), false},
    };
    // A file URL passes with no parent or with a file referrer. A search URL passes with no parent
    // or with a search referrer, but not from an http or a file page. An ordinary http link found
    // in a local file passes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.url + L" from " + c.item.ref);
        EXPECT_EQ(MayDownload(c.item), c.allowed);
    }
    // Clearing the query keeps the "search" scheme from leaking into later tests.
    SetKnownSchemeQuery(nullptr);
}

} // namespace
