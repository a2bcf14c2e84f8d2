/*
 * Serves the people-search fixtures from a loopback server and points the service at that server
 * for the object's lifetime. The destructor clears the service again.
 */
#include "tests/support/FakePeopleSearch.h"

#include "filters/PeopleSearchService.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/GoldenFile.h"

namespace {

std::string Fixture(const wchar_t* name)
{
    std::string page;
    ReadFileBytes(FixturePath(std::wstring(L"peoplesearch/") + name), page);
    return page;
}

} // namespace

FakePeopleSearch::FakePeopleSearch()
{
    const std::string results = Fixture(L"results.html");
    const std::string page2 = Fixture(L"page2.html");
    // Both pages are read once and captured by value. A Page parameter of exactly "2" gets the
    // second page; any other value, or none, gets the first.
    m_server.SetHandler("/SEARCH", [results, page2](const httplib::Request& request,
                                                    httplib::Response& response) {
        response.set_content(request.get_param_value("Page") == "2" ? page2 : results,
                             "text/html; charset=utf-8");
    });
    SetPeopleSearchServiceForTests({FromUtf8(m_server.Url("/SEARCH")), L"partner.test"});
}

FakePeopleSearch::~FakePeopleSearch()
{
    SetPeopleSearchServiceForTests({});
}
