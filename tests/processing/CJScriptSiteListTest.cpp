/*
 * Drives CJScriptSiteList through the project settings it reads in Load: UseJScriptMachine,
 * JscriptAllSites and the tab-separated JscriptTrustedSites. Each case clears the settings, writes
 * its own values, loads a fresh list and asks IsAllowed about one URL and page text.
 */
#include "processing/CJScriptSiteList.h"

#include "foundation/GlobalSettings.h"

#include <gtest/gtest.h>

namespace {

// One row: the trusted-sites text, the all-sites switch, the page address, the page text and the
// expected answer.
struct SiteCase
{
    const wchar_t* trusted;
    bool allSites;
    const wchar_t* url;
    const wchar_t* text;
    bool allowed;
};

} // namespace

TEST(CJScriptSiteList, TrustedEntriesAgainstPages)
{
    const wchar_t* page = L"<script>document.write('x')</script>";
    // The rows show these rules. A trusted host matches itself and its subdomains, but not a
    // longer host or one that only shares a suffix. An entry with a path limits to that prefix.
    // Scheme and letter case in an entry are ignored, but the port must match. Only http and https
    // pages pass, and only when the text holds a script tag in any case. An empty list without all
    // sites allows nothing.
    const SiteCase cases[] = {
        {L"example.com", false, L"http://example.com/a.html", page, true},
        {L"example.com", false, L"https://example.com/a.html", page, true},
        {L"example.com", false, L"http://www.example.com/", page, true},
        {L"example.com", false, L"http://example.com.evil.net/", page, false},
        {L"example.com", false, L"http://badexample.com/", page, false},
        {L"example.com/shop/", false, L"http://example.com/shop/item", page, true},
        {L"example.com/shop/", false, L"http://example.com/blog/", page, false},
        {L"HTTPS://Example.COM/", false, L"http://EXAMPLE.com/Page", page, true},
        {L"example.com:8080", false, L"http://example.com:8080/", page, true},
        {L"\t\tother.org\t\texample.com\t", false, L"http://example.com/", page, true},
        {L"not a host\t/path", false, L"http://not a host/", page, false},
        {L"example.com", false, L"ftp://example.com/", page, false},
        {L"example.com", false, L"http://example.com/", L"<p>a plain page</p>", false},
        {L"example.com", false, L"http://example.com/", L"<SCRIPT>", true},
        {L"", true, L"http://anywhere.net/", L"<Script>", true},
        {L"", true, L"http://anywhere.net/", L"<p>plain</p>", false},
        {L"", false, L"http://example.com/", page, false},
    };
    for (const SiteCase& c : cases) {
        theProjectSettings.Clear();
        theProjectSettings.SetBool(L"UseJScriptMachine", true);
        theProjectSettings.SetBool(L"JscriptAllSites", c.allSites);
        theProjectSettings.SetString(L"JscriptTrustedSites", c.trusted);
        CJScriptSiteList list;
        list.Load();
        EXPECT_EQ(list.IsAllowed(c.url, c.text), c.allowed) << c.trusted << " " << c.url;
    }
    // The switch is turned off on top of the last case's settings, and Load must then refuse even
    // a page with a script.
    theProjectSettings.SetBool(L"UseJScriptMachine", false);
    CJScriptSiteList off;
    off.Load();
    EXPECT_FALSE(off.IsAllowed(L"http://example.com/", page));
    // Clears the settings so that later tests start from none.
    theProjectSettings.Clear();
}
