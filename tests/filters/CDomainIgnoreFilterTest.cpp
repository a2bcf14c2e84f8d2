/*
 * Tests a list of blocked domains. Entries are added from a URL with a level that sets how far
 * above the host they reach, and URLs are matched against them. The list has a tab-separated text
 * form that skips damaged lines and reads back exactly what it writes. Reason flags decide which
 * entries a mask or a settings store takes, and a reload must hold up under concurrent reads.
 * Entries are keyed by the domain hash of their host, and Parse and ListRows take a reason mask
 * where 0 takes every entry.
 */
#include "filters/CDomainIgnoreFilter.h"

#include "filters/BLOCK_REASON.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace {

// Eleven lines: five sound entries (two with application reasons, one of them
// ending in CR LF) and, between them, an empty line and five damaged ones.
std::wstring DomainListFixture()
{
    // The fixture is read as UTF-8 text from the fixtures folder. The test below asserts it is not
    // empty, so a missing file shows up as such rather than as an empty list.
    return ReadUtf8TextFile(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/filters/domain-list.txt")));
}

// Collects the domain names as the rows show them, for example *.example.com for an entry that
// covers hosts below it.
std::set<std::wstring> Domains(const CDomainIgnoreFilter& list, int mask = 0)
{
    std::set<std::wstring> domains;
    for (const CDomainIgnoreFilter::Row& row : list.ListRows(mask))
        domains.insert(row.domain);
    return domains;
}

// Builds the key from a URL wrapped around the bare host, the same form the list is given.
std::uint32_t HostKey(const std::wstring& host)
{
    return GetDomainHash(L"http://" + host + L"/", 0);
}

} // namespace

TEST(CDomainIgnoreFilter, UrlIsListedByItsHostOrADomainAboveIt)
{
    CDomainIgnoreFilter list;
    ASSERT_TRUE(list.AddDomain(L"http://www.example.com/", kReasonUserRequest, 2, 0));
    ASSERT_TRUE(list.AddDomain(L"http://shop.example.org/a", kReasonUserRequest, 0, 0));
    ASSERT_TRUE(list.AddDomain(L"http://com/", kReasonUserRequest, 0, 0));
    struct Case
    {
        const wchar_t* url;
        bool listed;
    } cases[] = {
        {L"http://example.com/", true},
        {L"http://www.example.com/page.html", true},
        {L"https://A.B.Example.COM:8443/", true},
        {L"http://notexample.com/", false},
        {L"http://shop.example.org/", true},
        {L"http://www.shop.example.org/", false}, // level 0: that host alone
        {L"http://example.org/", false},
        // An entry of one label covers that host, never a top-level domain.
        {L"http://com/", true},
        {L"http://other.com/", false},
        {L"file:///home/example.com/", false},
        {L"example.com", false},
        {L"", false},
    };
    // Scheme, port and case do not matter. A URL without a host, such as a file URL, a bare name
    // or an empty string, never matches.
    for (const Case& c : cases)
        EXPECT_EQ(list.ContainsUrl(c.url), c.listed) << ToUtf8(c.url);
    EXPECT_FALSE(list.AddDomain(L"file:///tmp/x.html", kReasonUserRequest, 0, 0)) << "no host";
}

TEST(CDomainIgnoreFilter, TextFormSkipsDamagedLinesAndKeepsTheRest)
{
    const std::wstring fixture = DomainListFixture();
    ASSERT_FALSE(fixture.empty());
    struct Case
    {
        int mask;
        std::set<std::wstring> domains;
    } cases[] = {
        {0, {L"*.example.com", L"shop.example.org", L"app.test", L"server.test", L"x.test"}},
        {kApplicationReasons, {L"app.test", L"server.test"}},
        {kProjectReasons, {L"*.example.com", L"shop.example.org", L"x.test"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        CDomainIgnoreFilter list;
        // The mask picks which reasons are loaded: the two application entries, the three project
        // entries, or all five with 0.
        list.Parse(fixture, c.mask);
        EXPECT_EQ(Domains(list), c.domains);

        // What is written reads back the same, negative keys included.
        std::wstring text;
        list.Format(text, 0);
        CDomainIgnoreFilter copy;
        copy.Parse(text, 0);
        std::wstring again;
        copy.Format(again, 0);
        EXPECT_EQ(again, text);
    }

    CDomainIgnoreFilter list;
    list.Parse(fixture, 0);
    // Keys are 32-bit unsigned but written signed: 3934873878 − 4294967296 = −360093418, the value
    // in the fixture and in the line checked below.
    EXPECT_TRUE(list.ContainsUrl(L"http://www.example.com/")) << "key 3934873878 written negative";
    EXPECT_TRUE(list.IsServerEntry(HostKey(L"server.test")));
    EXPECT_FALSE(list.IsServerEntry(HostKey(L"app.test")));
    // Starts with non-empty text. The three project entries give three line feeds, and the
    // example.com entry follows one of them.
    std::wstring projectPart = L"first";
    list.Format(projectPart, kProjectReasons);
    EXPECT_EQ(std::count(projectPart.begin(), projectPart.end(), L'\n'), 3);
    EXPECT_NE(projectPart.find(L"\nexample.com\t64\t2\t-360093418"), std::wstring::npos);
}

TEST(CDomainIgnoreFilter, RowsShowTheReasonOfASingleFlag)
{
    CDomainIgnoreFilter list;
    list.AddDomain(L"http://www.a.test/", kReasonPreprocessing, 2, 0);
    list.AddDomain(L"http://b.test/", kReasonServer | kReasonUserRequest, 0, 0);
    for (const CDomainIgnoreFilter::Row& row : list.ListRows(0)) {
        if (row.domain == L"*.www.a.test")
            EXPECT_EQ(row.reason, L"Preprocessing filter");
        else
            EXPECT_EQ(row.reason, L"") << "reasons 65 are no single flag";
    }
    // SetReasons replaces the flags by key, after which b.test counts as a server entry.
    // RemoveDomain then deletes it by the same key.
    list.SetReasons(HostKey(L"b.test"), kReasonServer);
    EXPECT_TRUE(list.IsServerEntry(HostKey(L"b.test")));
    list.RemoveDomain(HostKey(L"b.test"));
    EXPECT_EQ(Domains(list), std::set<std::wstring>{L"*.www.a.test"});
}

TEST(CDomainIgnoreFilter, JobDomainIsListedOnce)
{
    CDomainIgnoreFilter list;
    const std::uint32_t key = HostKey(L"a.test");
    struct Case
    {
        const wchar_t* url;
        std::uint32_t key;
        bool added;
    } cases[] = {
        {L"search://engine/?q=a.test", 0, false},
        {L"SEARCH://engine/?q=b", HostKey(L"engine"), false},
        {L"http://a.test/1.html", key, true},
        {L"http://a.test/2.html", key, false},
        {L"http://a.test/3.html", 0, false},
        {L"file:///tmp/x.html", 0, false},
    };
    // Search URLs are never added, whatever their case or key. A host is added once, and its later
    // pages return false, as does a file URL.
    for (const Case& c : cases)
        EXPECT_EQ(list.AddJobDomain(c.url, c.key, kReasonKeywordFilter), c.added) << c.url;
    EXPECT_EQ(Domains(list), std::set<std::wstring>{L"a.test"});
}

// Each store gives only the entries that belong in it.
TEST(CDomainIgnoreFilter, LoadTakesEachStoresOwnReasons)
{
    // The expected set keeps server.test and *.example.com and drops project.test, app.test and
    // before.test. So LoadSettings also replaces what AddDomain put in earlier.
    theAppSettings.SetString(L"BlockDomains", L"server.test\t1\t0\t-304898658\n"
                                              L"project.test\t64\t0\t1");
    theProjectSettings.SetString(L"BlockDomains", L"example.com\t64\t2\t-360093418\n"
                                                  L"app.test\t2\t0\t-1495669614");
    CDomainIgnoreFilter list(L"BlockDomains");
    list.AddDomain(L"http://before.test/", kReasonUserRequest, 0, 0);
    list.LoadSettings();
    theAppSettings.Clear();
    theProjectSettings.Clear();
    EXPECT_EQ(Domains(list), (std::set<std::wstring>{L"server.test", L"*.example.com"}));
}

// A reload swaps the whole list in: a reader never sees it half loaded.
TEST(CDomainIgnoreFilter, ReloadNeverShowsAnEmptyList)
{
    // The default-constructed list loads from IgnoreDomains; the expected count of zero misses
    // relies on that.
    theProjectSettings.SetString(L"IgnoreDomains", DomainListFixture());
    CDomainIgnoreFilter list;
    list.LoadSettings();
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    // Reloads go on until the reader has looked many times meanwhile: a
    // reader that started only after the last reload would prove nothing.
    std::thread reloader([&] {
        // Stops only once there have been at least 500 reloads and 500 reads, whichever takes
        // longer.
        for (int i = 0; i < 500 || reads < 500; ++i)
            list.LoadSettings();
        done = true;
    });
    int misses = 0;
    while (!done) {
        // Any read that finds the listed host missing counts as a miss.
        misses += !list.ContainsUrl(L"http://shop.example.org/");
        ++reads;
    }
    reloader.join();
    theProjectSettings.Clear();
    EXPECT_EQ(misses, 0);
}
