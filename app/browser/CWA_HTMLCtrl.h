#pragma once
// The web-login tab's HTML control: shows the site's login page as the
// crawl's downloads will meet the site, with the user agent they send to
// that server. A remote page: its "app:" links and new windows do nothing
// (the base's rules). UI thread.
#include "app/browser/CHtmlCtrl.h"

#include <string>

class CWA_HTMLCtrl : public CHtmlCtrl
{
public:
    void OpenLoginPage(const std::wstring& address);
};
