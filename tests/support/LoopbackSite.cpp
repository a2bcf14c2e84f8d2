/*
 * Builds a test site of numbered pages spread over one to four loopback hosts. The constructor
 * starts one server per host and registers each page's generated HTML on the host chosen by
 * HostOf. Each page gets its share of the e-mails and phones plus links in a tree shape. Links are
 * paths within one host and full URLs across hosts.
 */
#include "tests/support/LoopbackSite.h"

#include "foundation/MarkupEscape.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::string Escaped(const std::string& text)
{
    return EscapeMarkup(text);
}

std::string PagePath(int page)
{
    return "/page" + std::to_string(page) + ".html";
}

} // namespace

LoopbackSite::LoopbackSite(const SiteContent& content) : m_pages(content.pages)
{
    if (content.pages < 1 || content.hosts < 1 || content.hosts > 4)
        throw std::invalid_argument("site: pages >= 1 and hosts 1 to 4");
    for (int host = 1; host <= content.hosts; ++host)
        m_hosts.push_back(std::make_unique<LoopbackServer>("127.0.0." + std::to_string(host)));
    for (int page = 0; page < m_pages; ++page)
        HostOf(page).SetPage(PagePath(page), PageHtml(page, content));
}

std::string LoopbackSite::PageUrl(int page) const
{
    return HostOf(page).Url(PagePath(page));
}

LoopbackServer& LoopbackSite::HostOf(int page) const
{
    // Pages are dealt round-robin: with 3 hosts, page 4 goes to index 1, the server on 127.0.0.2.
    return *m_hosts[static_cast<std::size_t>(page) % m_hosts.size()];
}

std::string LoopbackSite::LinkTo(int from, int to) const
{
    const std::string href = &HostOf(from) == &HostOf(to) ? PagePath(to) : PageUrl(to);
    return "<li><a href=\"" + href + "\">Page " + std::to_string(to) + "</a></li>\n";
}

std::string LoopbackSite::PageHtml(int page, const SiteContent& content) const
{
    const std::string title = "Page " + std::to_string(page);
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                       "</title></head>\n<body>\n<h1>" + title + "</h1>\n";
    // Entry k lands on page k mod pages: with 3 pages and 7 e-mails, page 0 gets entries 0, 3 and
    // 6.
    for (std::size_t k = static_cast<std::size_t>(page); k < content.emails.size();
         k += static_cast<std::size_t>(m_pages)) {
        const std::string email = Escaped(content.emails[k]);
        html += "<p>Write to <a href=\"mailto:" + email + "\">" + email + "</a>.</p>\n";
    }
    for (std::size_t k = static_cast<std::size_t>(page); k < content.phones.size();
         k += static_cast<std::size_t>(m_pages))
        html += "<p>Phone: " + Escaped(content.phones[k]) + "</p>\n";
    html += "<ul>\n";
    std::vector<int> linked{page};
    // Links go to the next page, the two children in a binary tree and page 0. Self links, repeats
    // and pages past the end are skipped. With 5 pages, page 0 links to 1 and 2, and page 2 links
    // to 3 and 0.
    for (int to : {page + 1, 2 * page + 1, 2 * page + 2, 0}) {
        if (to < m_pages && std::find(linked.begin(), linked.end(), to) == linked.end()) {
            linked.push_back(to);
            html += LinkTo(page, to);
        }
    }
    return html + "</ul>\n</body></html>\n";
}
