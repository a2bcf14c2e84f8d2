/*
 * Builds the login site's two servers. The main host serves the form and checks the posted pair.
 * On success it sets the session cookie and redirects to the members page. The members page shows
 * the private content only to requests carrying the cookie, and it links to the partner host's
 * page.
 */
#include "tests/support/LoginSite.h"

namespace {

constexpr char kForm[] =
    "<html><head><title>Log in</title></head><body>"
    "<form method=\"post\" action=\"/login\">"
    "<input name=\"user\"> <input type=\"password\" name=\"password\">"
    "<input type=\"submit\" value=\"Log in\"></form></body></html>";

// A substring search over the whole Cookie header, so the session cookie still counts when other
// cookies are sent with it.
bool SendsCookie(const httplib::Request& request)
{
    const std::string cookies = request.get_header_value("Cookie");
    return cookies.find(LoginSite::kCookie) != std::string::npos;
}

} // namespace

LoginSite::LoginSite()
{
    m_site.SetPage("/login.html", kForm);
    m_site.SetHandler("/login", [](const httplib::Request& request, httplib::Response& response) {
        // A wrong or missing field gets the form again with the default status 200, not an error
        // status.
        if (request.get_param_value("user") != kUser ||
            request.get_param_value("password") != kPassword) {
            response.set_content(kForm, "text/html");
            return;
        }
        response.status = 302;
        response.set_header("Set-Cookie", std::string(kCookie) + "; Path=/; HttpOnly");
        response.set_header("Location", "/members.html");
    });
    // Computed once here and captured by value, since the partner's port is fixed once its server
    // has bound.
    const std::string partner = m_partner.Url("/partner.html");
    m_site.SetHandler("/members.html", [partner](const httplib::Request& request,
                                                  httplib::Response& response) {
        std::string body = "<html><head><title>Members</title></head><body>";
        // Without the cookie the page carries only the public address and no link to the partner.
        if (SendsCookie(request))
            body += "<a href=\"mailto:anna@example.com\">anna@example.com</a> "
                    "bob@example.com <a href=\"" + partner + "\">our partner</a>";
        else
            body += std::string("Please log in. ") + kPublicAddress;
        response.set_content(body + "</body></html>", "text/html");
    });
    m_partner.SetPage("/partner.html", "<html><body>Partner page</body></html>");
}

std::set<std::wstring> LoginSite::MemberAddresses()
{
    return {L"anna@example.com", L"bob@example.com"};
}
