// The browser view's cookies as the cookie-file lines the downloads' store
// reads: host-only and domain cookies, secure, HttpOnly, session and dated
// ones, and fields the line cannot carry.
#include "app/browser/NetscapeCookieLine.h"

#include <gtest/gtest.h>

#include <libsoup/soup.h>

#include <string>

namespace {

// One cookie's attributes and the line NetscapeCookieLine must make of it; an empty line means the
// cookie cannot be written.
struct Case
{
    const char* name;
    const char* value;
    const char* domain;
    const char* path;
    long long expires; // seconds since 1970; -1 for a session cookie
    bool secure;
    bool httpOnly;
    std::string line;
};

// Builds a libsoup cookie from a case, converts it and frees it. The -1 max age passed to
// soup_cookie_new makes a session cookie, which gets an expiry date only when expires is zero or
// more.
std::string LineOf(const Case& c)
{
    SoupCookie* cookie = soup_cookie_new(c.name, c.value, c.domain, c.path, -1);
    if (c.expires >= 0) {
        SoupDate* date = soup_date_new_from_time_t(static_cast<time_t>(c.expires));
        soup_cookie_set_expires(cookie, date);
        soup_date_free(date);
    }
    soup_cookie_set_secure(cookie, c.secure);
    soup_cookie_set_http_only(cookie, c.httpOnly);
    std::string line = NetscapeCookieLine(cookie);
    soup_cookie_free(cookie);
    return line;
}

} // namespace

TEST(NetscapeCookieLine, EachCookieBecomesTheLineTheDownloadsRead)
{
    // Session cookies get expiry 0, while a cookie dated 0 gets 1. A leading dot sets the
    // subdomain flag to TRUE, HttpOnly adds the "#HttpOnly_" prefix, and a tab or newline in any
    // field, or an empty name, yields no line.
    const Case cases[] = {
        {"sid", "abc", "127.0.0.1", "/", -1, false, true,
         "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\tabc"},
        {"pref", "dark", ".shop.test", "/members", 2000000000, false, false,
         ".shop.test\tTRUE\t/members\tFALSE\t2000000000\tpref\tdark"},
        {"token", "t=1;x", "shop.test", "/", 1893456000, true, true,
         "#HttpOnly_shop.test\tFALSE\t/\tTRUE\t1893456000\ttoken\tt=1;x"},
        {"empty", "", "shop.test", "/", -1, false, false,
         "shop.test\tFALSE\t/\tFALSE\t0\tempty\t"},
        {"old", "v", "shop.test", "/", 0, false, false,
         "shop.test\tFALSE\t/\tFALSE\t1\told\tv"},
        {"tab", "a\tb", "shop.test", "/", -1, false, false, ""},
        {"line", "a\nb", "shop.test", "/", -1, false, false, ""},
        {"name\t", "v", "shop.test", "/", -1, false, false, ""},
        {"p", "v", "shop.test", "/a\tb", -1, false, false, ""},
        {"", "v", "shop.test", "/", -1, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineOf(c), c.line) << c.name;
}
