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
#include "tests/support/FakePeopleSearch.h"
#include "tests/support/ProjectCrawl.h"
#include "tests/support/PseudoSchemes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(PeopleSearchCrawl, FiftyQueriesForOnePlaceAndTheListedAddresses)
{
    ScopedPseudoSchemes pseudoSchemes;
    ASSERT_TRUE(theUsaGeoData.Load(*FindBuiltinResource("countries.xml")));
    FakePeopleSearch service;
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
