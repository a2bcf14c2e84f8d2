#pragma once
// The people-search service on loopback (127.0.0.1): "/SEARCH" answers with
// the result page of the fixtures, and its further result page for
// "Page=2". While it lives, "usageo://" queries go to it.
#include "tests/support/LoopbackServer.h"

#include <vector>

class FakePeopleSearch
{
public:
    FakePeopleSearch();
    ~FakePeopleSearch();
    FakePeopleSearch(const FakePeopleSearch&) = delete;
    FakePeopleSearch& operator=(const FakePeopleSearch&) = delete;

    std::vector<RecordedRequest> Requests() const { return m_server.Requests(); }

private:
    LoopbackServer m_server{"127.0.0.1"};
};
