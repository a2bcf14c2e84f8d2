/*
 * Reads a SoupCookie's fields, null ones as empty, and joins them into one tab-separated Netscape
 * line. It returns empty text when domain or name is empty, or when any field holds a tab or line
 * break.
 */
#include "app/browser/NetscapeCookieLine.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <initializer_list>

namespace {

std::string Text(const char* text)
{
    return text ? text : "";
}

bool CarriesAsField(const std::string& field)
{
    return field.find_first_of("\t\r\n") == std::string::npos;
}

} // namespace

std::string NetscapeCookieLine(SoupCookie* cookie)
{
    const std::string domain = Text(soup_cookie_get_domain(cookie));
    const std::string path = Text(soup_cookie_get_path(cookie));
    const std::string name = Text(soup_cookie_get_name(cookie));
    const std::string value = Text(soup_cookie_get_value(cookie));
    if (domain.empty() || name.empty())
        return {};
    for (const std::string* field : {&domain, &path, &name, &value})
        if (!CarriesAsField(*field))
            return {};
    // Zero stays for a cookie without an expiry and marks it as a session cookie. An expiry at 0
    // seconds or earlier is raised to 1, so it never reads as a session.
    long long expiry = 0;
    if (SoupDate* expires = soup_cookie_get_expires(cookie))
        // A time at or before 1970 is long past, never a session.
        expiry = std::max<long long>(soup_date_to_time_t(expires), 1);
    const auto flag = [](bool on) { return on ? "TRUE" : "FALSE"; };
    std::string line = soup_cookie_get_http_only(cookie) ? "#HttpOnly_" : "";
    // domain has at least one character here, since an empty one returned above. An empty path is
    // written as "/".
    line += domain + '\t' + flag(domain[0] == '.') + '\t' + (path.empty() ? "/" : path) + '\t' +
            flag(soup_cookie_get_secure(cookie)) + '\t' + std::to_string(expiry) + '\t' + name +
            '\t' + value;
    return line;
}
