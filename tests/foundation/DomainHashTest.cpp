/*
 * Checks that GetDomainHash returns Crc32OfText of a URL's host cut down to its last labels, and 0
 * for a URL with no host. The host is expected in lower case, without port, user info or query. A
 * count above the number of labels, or below 2, keeps the whole host. IPv4 and bracketed IPv6
 * hosts are kept whole.
 */
#include "foundation/DomainHash.h"

#include "foundation/Checksums.h"

#include <gtest/gtest.h>

#include <string>

TEST(DomainHash, HostCutToItsLastLabels)
{
    struct Case
    {
        std::wstring url;
        int labels;
        std::wstring domain; // empty: no host, the hash is 0
    } cases[] = {
        {L"http://a.b.c.d/x.html", 2, L"c.d"},
        {L"http://a.b.c.d/x.html", 3, L"b.c.d"},
        {L"http://a.b.c.d/x.html", 4, L"a.b.c.d"},
        {L"http://a.b.c.d/x.html", 5, L"a.b.c.d"},
        {L"http://a.b.c.d/x.html", 1, L"a.b.c.d"},
        {L"http://a.b.c.d/x.html", 0, L"a.b.c.d"},
        {L"http://a.b.c.d/x.html", -3, L"a.b.c.d"},
        {L"https://WWW.Example.COM:8080/?q=a.b.c", 2, L"example.com"},
        {L"http://user:pw@shop.example.co.uk/", 3, L"example.co.uk"},
        {L"http://localhost/", 2, L"localhost"},
        {L"http://192.168.0.1:8080/", 2, L"192.168.0.1"},
        {L"http://[::1]/", 2, L"[::1]"},
        {L"file:///home/user/page.html", 2, L""},
        {L"mailto:someone@example.com", 2, L""},
        {L"not a url", 2, L""},
        {L"", 2, L""},
    };
    for (const auto& c : cases) {
        // For example, "a.b.c.d" cut to 2 labels hashes as Crc32OfText("c.d").
        const std::uint32_t expected = c.domain.empty() ? 0 : Crc32OfText(c.domain);
        EXPECT_EQ(GetDomainHash(c.url, c.labels), expected) << c.url << " " << c.labels;
    }
}
