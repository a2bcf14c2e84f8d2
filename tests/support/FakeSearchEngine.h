#pragma once
// A search engine on a loopback address (127.0.0.1 unless given) for
// keyword-search and engine-test tests. It answers
// "/search?q=<phrase>" with a silent redirect to "/r/results?q=<phrase>&start=0";
// "/r/results?...&start=<n>" lists the given result links n to n + 9 (ten a
// page; fewer or none past the end) between links of its own interface,
// which the engine's link expression does not take. Each request is
// recorded by the server.
//
// EnginesXml() describes the engine for the engine list, under the given
// id and alias, with the server's own host as the engine's domain.
#include "tests/support/LoopbackServer.h"

#include <string>
#include <vector>

class FakeSearchEngine
{
public:
    static constexpr int kResultsPerPage = 10;

    explicit FakeSearchEngine(std::vector<std::string> resultLinks,
                              const std::string& address = "127.0.0.1");

    LoopbackServer& Server() { return m_server; }
    std::string EnginesXml(unsigned id, const std::string& alias) const;
    // Requests of result pages so far (after the redirect).
    std::size_t ResultPageRequests() const { return m_server.Requests("/r/results").size(); }

private:
    std::string ResultPage(int first) const;

    LoopbackServer m_server;
    std::vector<std::string> m_links;
};
