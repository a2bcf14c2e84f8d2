// A people search for Austin, Texas, assembled from settings and run against
// a fake service on loopback: fifty distinct queries, each as the service's
// form sends it, the listed addresses stored, the service's further result
// page followed, and the pseudo-URLs its pages link to never requested.
#include "filters/CUsaGeoData.h"
#include "filters/PeopleSearchService.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProjectCrawl.h"
#include "tests/support/PseudoSchemes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string Fixture(const wchar_t* name)
{
    std::string page;
    ReadFileBytes(FixturePath(std::wstring(L"peoplesearch/") + name), page);
    return page;
}

// The service: result pages of the fixtures, page 2 for "Page=2".
class FakeService
{
public:
    FakeService()
    {
        const std::string results = Fixture(L"results.html");
        const std::string page2 = Fixture(L"page2.html");
        m_server.SetHandler("/SEARCH", [results, page2](const httplib::Request& request,
                                                        httplib::Response& response) {
            response.set_content(request.get_param_value("Page") == "2" ? page2 : results,
                                 "text/html; charset=utf-8");
        });
        SetPeopleSearchServiceForTests({FromUtf8(m_server.Url("/SEARCH")), L"partner.test"});
    }
    ~FakeService() { SetPeopleSearchServiceForTests({}); }

    std::vector<RecordedRequest> Requests() const { return m_server.Requests(); }

private:
    LoopbackServer m_server{"127.0.0.1"};
};

} // namespace

TEST(PeopleSearchCrawl, FiftyQueriesForOnePlaceAndTheListedAddresses)
{
    ScopedPseudoSchemes pseudoSchemes;
    ASSERT_TRUE(theUsaGeoData.Load(*FindBuiltinResource("countries.xml")));
    FakeService service;
    ProjectCrawl::ResetSettings(8);
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetBool(L"USAGeo", true);
    theProjectSettings.SetString(L"CUsaGeoState", L"Texas");
    theProjectSettings.SetString(L"CUsaGeoCity", L"Austin");
    ProjectCrawl crawl;
    ASSERT_TRUE(crawl.Ran());

    std::set<std::string> lastNames;
    int furtherPages = 0;
    for (const RecordedRequest& request : service.Requests()) {
        ASSERT_EQ(request.path, "/SEARCH") << request.target;
        if (request.target.find("&Page=2") != std::string::npos) {
            EXPECT_EQ(request.target, "/SEARCH?FirstName=&LastName=zz&City=Austin&State=TX&Page=2");
            ++furtherPages;
            continue;
        }
        const std::string prefix = "/SEARCH?FirstName=&LastName=";
        const std::string rest = "&City=Austin&State=TX&FormName=Listing&EmailSearch=1"
                                 "&from=partner.test&locale=partner.test";
        ASSERT_EQ(request.target.size(), prefix.size() + 2 + rest.size()) << request.target;
        EXPECT_EQ(request.target.substr(0, prefix.size()), prefix);
        const std::string name = request.target.substr(prefix.size(), 2);
        EXPECT_NE(std::string("qwrtpsdfghklzxcvbnm").find(name[0]), std::string::npos);
        EXPECT_NE(std::string("eyuioaj").find(name[1]), std::string::npos);
        EXPECT_EQ(request.target.substr(prefix.size() + 2), rest);
        lastNames.insert(name);
    }
    EXPECT_EQ(lastNames.size(), 50u);
    EXPECT_EQ(service.Requests().size(), 51u); // and nothing else
    EXPECT_EQ(furtherPages, 1);

    EXPECT_EQ(crawl.Stored(L"Email.Result"),
              (std::set<std::wstring>{L"kay.adams@mail.example.com", L"karl.brown@post.example.org",
                                      L"zed.zimmer@mail.example.net"}));
    theUsaGeoData.Clear();
}
