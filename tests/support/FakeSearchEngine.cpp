/*
 * Runs the fake engine's two routes on a loopback server. "/search" redirects to the first result
 * page, and "/r/results" renders a page of m_links from the start offset through ResultPage.
 * EnginesXml builds the engine description from the server's address and origin, so its query
 * templates point at this server.
 */
#include "tests/support/FakeSearchEngine.h"

#include <algorithm>

FakeSearchEngine::FakeSearchEngine(std::vector<std::string> resultLinks,
                                   const std::string& address)
    : m_server(address), m_links(std::move(resultLinks))
{
    m_server.SetHandler("/search", [](const httplib::Request& request, httplib::Response& reply) {
        // The phrase is encoded again so it stays a single query value in Location. The relative
        // location resolves against this same server.
        const std::string phrase =
            httplib::detail::encode_query_param(request.get_param_value("q"));
        reply.status = 302;
        reply.set_header("Location", "/r/results?q=" + phrase + "&start=0");
    });
    m_server.SetHandler("/r/results",
                        [this](const httplib::Request& request, httplib::Response& reply) {
                            const std::string start = request.get_param_value("start");
                            // A missing start means the first page.
                            const int first = start.empty() ? 0 : std::stoi(start);
                            reply.set_content(ResultPage(first), "text/html; charset=utf-8");
                        });
}

std::string FakeSearchEngine::ResultPage(int first) const
{
    std::string page = "<html><head><title>Results</title></head><body>"
                       "<a href=\"/prefs\">Settings</a> <a href=\"" +
                       m_server.Url("/help") + "\">Help</a>\n";
    // The range is clipped to the links. With 25 links, start 10 lists 10 to 19, start 20 lists 20
    // to 24, and start 30 lists none. A negative start lists from 0 up to start plus ten.
    const int end = std::min<int>(first + kResultsPerPage, static_cast<int>(m_links.size()));
    for (int i = std::max(first, 0); i < end; ++i)
        page += "<div class=\"result\"><a class=\"res\" href=\"" + m_links[i] + "\">Result " +
                std::to_string(i) + "</a></div>\n";
    // The Next link is always present, even past the last result, and it carries no q.
    page += "<a href=\"/r/results?start=" + std::to_string(first + kResultsPerPage) +
            "\">Next</a></body></html>";
    return page;
}

std::string FakeSearchEngine::EnginesXml(unsigned id, const std::string& alias) const
{
    const std::string origin = m_server.Origin();
    return "<?xml version=\"1.0\"?><SearchEngines CompactMode=\"1\" count=\"1\">"
           "<Engine CompactMode=\"1\" uiUniqueID=\"" +
           std::to_string(id) +
           "\" uiStringFormat=\"2\" uiLinkRegExpFlag=\"2\" uiLinkRegExpFlagPostProcess=\"16384\""
           " uiURLLevel=\"0\" csName=\"Fake engine\" csGroup=\"[--] International\""
           " csExcludeMask=\"" +
           m_server.Address() + "\" csZelkAlias=\"" + alias + "\" csFirstQueryTemplate=\"" +
           origin + "/search?q=%%s\" csNextQueryTemplate=\"" + origin +
           "/r/results?q=%%s&amp;start=%%x\""
           " csZelkTemplate=\"search://"
           "%%U?s=%%s&amp;f=%%f&amp;x=%%x&amp;y=%%y&amp;a=%%a&amp;b=%%b\""
           " csLinkRegExp=\"/&lt;a class=&quot;res&quot; href=&quot;([^&quot;]+)&quot;/i\""
           " csFormula_X=\"%%f\"/></SearchEngines>";
}
