#pragma once
// A generated web site for engine tests: pages "/page<i>.html" spread over
// one to four loopback hosts (127.0.0.1 to 127.0.0.<hosts>, each on its own
// port; page i lives on host i % hosts). Page i links to page i + 1, to
// pages 2i + 1 and 2i + 2 and back to page 0, so every page is reached
// from the first; links within a host are root-relative, links to another
// host absolute (only ever to 127.0.0.x). The given e-mail addresses and
// phone numbers are spread over the pages in turn: contact k is on page
// k % pages, an address as a mailto link and as text, a number as text.
#include "tests/support/LoopbackServer.h"

#include <memory>
#include <string>
#include <vector>

struct SiteContent
{
    int pages = 10;
    int hosts = 1; // 1 to 4
    std::vector<std::string> emails;
    std::vector<std::string> phones;
};

class LoopbackSite
{
public:
    // Throws std::invalid_argument for no pages or hosts outside 1 to 4.
    explicit LoopbackSite(const SiteContent& content);

    int PageCount() const { return m_pages; }
    std::string PageUrl(int page) const;
    // Page 0: where a crawl starts.
    std::string StartUrl() const { return PageUrl(0); }
    // Host 0 is 127.0.0.1; its paths can be given other answers as well.
    LoopbackServer& Host(int index) { return *m_hosts.at(static_cast<std::size_t>(index)); }

private:
    std::string PageHtml(int page, const SiteContent& content) const;
    std::string LinkTo(int from, int to) const;
    LoopbackServer& HostOf(int page) const;

    int m_pages;
    std::vector<std::unique_ptr<LoopbackServer>> m_hosts;
};
