#include "foundation/UrlSyntax.h"

#include <gtest/gtest.h>

#include <string>

TEST(UrlSyntax, Table)
{
    const std::wstring scheme32(32, L'a');
    struct Row
    {
        std::wstring text;
        bool schemeRequired;
        bool valid;
    } rows[] = {
        {L"http://example.com:8080/", true, true},
        {L"http://example.com:8080", true, true},
        {L"http://example.com:65535/", true, true},
        {L"http://example.com:8/", true, false},
        {L"http://example.com:123456/", true, false},
        {L"http://example.com:0/", true, false},
        {L"http://example.com:00/", true, false},
        {L"http://example.com:65536/", true, false},
        {L"http://example.com:80a/", true, false},
        {L"http://example.com:/", true, false},
        {L"http://example.com:80:90/", true, false},
        {L"ab://example.com/", true, false},
        {L"abc://example.com/", true, true},
        {scheme32 + L"://example.com/", true, true},
        {scheme32 + L"a://example.com/", true, false},
        {L"example.com/page.html", true, false},
        {L"example.com/page.html", false, true},
        {L"example.com:8080/page.html", false, false},
        {L"example.com/?next=http://other.example/", false, false},
        {L"", false, false},
        // A port with a deeper path, a query straight after the port, a colon
        // in the path, credentials and IPv6 literals are all sound URLs.
        {L"http://example.com:8080/a/b/c.html", true, true},
        {L"http://example.com:8080?q=1", true, true},
        {L"http://example.com/wiki/Help:Contents", true, true},
        {L"http://example.com/a?x=1:2#y:z", true, true},
        {L"http://user:secret@example.com/", true, true},
        {L"http://user:secret@example.com:99999/", true, false},
        {L"http://[::1]:8080/", true, true},
        {L"http://[2001:db8::7]/x", true, true},
        {L"http://[::1:8080/", true, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CheckUrlSyntax(r.text, r.schemeRequired), r.valid)
            << testing::PrintToString(r.text) << " scheme required " << r.schemeRequired;
}
