#pragma once
// A loopback site that lets a client in through its own login form, for the
// web-login tests and a walk of the program:
// - "/login.html" shows the form (fields "user" and "password", posted to
//   "/login"); the right pair sets an HttpOnly session cookie and sends the
//   client on to "/members.html"; a wrong one shows the form again;
// - "/members.html" lists the members' e-mail addresses to a client that
//   sends the cookie, and links to a page on a second host (127.0.0.2);
//   anyone else gets a public page with another address and no link;
// - the second host's "/partner.html" holds no address; it must never be
//   sent the cookie.
#include "tests/support/LoopbackServer.h"

#include <set>
#include <string>

class LoginSite
{
public:
    static constexpr char kUser[] = "anna";
    static constexpr char kPassword[] = "open sesame";
    static constexpr char kCookie[] = "sid=7f3a9c";
    static constexpr char kPublicAddress[] = "visitor@example.org";

    LoginSite();

    std::string LoginUrl() const { return m_site.Url("/login.html"); }
    std::string MembersUrl() const { return m_site.Url("/members.html"); }
    static std::set<std::wstring> MemberAddresses();

    LoopbackServer& Site() { return m_site; }
    LoopbackServer& Partner() { return m_partner; }

private:
    LoopbackServer m_site;
    LoopbackServer m_partner{"127.0.0.2"};
};
