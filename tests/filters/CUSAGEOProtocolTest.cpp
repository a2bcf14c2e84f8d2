// The people-search handler: the query sent to the service, and every
// prepared request following redirects inside the one download.
#include "filters/CUSAGEOProtocol.h"

#include "engine/DOWNLOAD_REQUEST.h"
#include "filters/CNewProtocolManager.h"
#include "filters/PeopleSearchService.h"

#include <gtest/gtest.h>

TEST(CUSAGEOProtocol, QueriesGoToTheServiceWithTheFormsFixedFields)
{
    // The service stays unset until SetPeopleSearchServiceForTests gives it a URL and a partner
    // name; the partner fills both from and locale in the fixed fields.
    EXPECT_FALSE(IsPeopleSearchConfigured()); // the build's default
    SetPeopleSearchServiceForTests({L"http://127.0.0.1:9/SEARCH", L"partner.test"});
    EXPECT_TRUE(IsPeopleSearchConfigured());
    const std::wstring fixed = L"&FormName=Listing&EmailSearch=1&from=partner.test"
                               L"&locale=partner.test";
    struct Case
    {
        const wchar_t* url;
        std::wstring sent;
    } const cases[] = {
        {L"usageo://bsearch?FirstName=&LastName=ka&City=St.+Louis&State=MO",
         L"http://127.0.0.1:9/SEARCH?FirstName=&LastName=ka&City=St.+Louis&State=MO" + fixed},
        {L"USAGEO://BSEARCH?LastName=ka", L"USAGEO://BSEARCH?LastName=ka" + fixed},
        {L"", fixed},
    };
    // FindProtocol picks the same handler for any case of the scheme, but TranslateUrl swaps in
    // the service URL only for the lower-case form; the upper-case and empty URLs just get the
    // fixed fields appended.
    const CProtocolFilter& handler = theProtocolManager.FindProtocol(L"usageo://bsearch?x");
    EXPECT_EQ(&handler, &theProtocolManager.FindProtocol(L"UsaGeo://bsearch?x"));
    for (const Case& c : cases) {
        EXPECT_EQ(handler.TranslateUrl(c.url), c.sent) << c.url;
        DOWNLOAD_REQUEST request;
        EXPECT_EQ(handler.PrepareDownload(c.url, request), c.sent) << c.url;
        // PrepareDownload returns the same URL as TranslateUrl and marks the request to follow
        // redirects silently; ProcessDocument leaves the page as it is.
        EXPECT_TRUE(request.followSilently) << c.url;
        std::wstring page = L"<p>page</p>";
        EXPECT_EQ(handler.ProcessDocument(page, c.url, L""), CProtocolFilter::kUnchanged);
    }
    // Clearing the service puts back the default URL at the .invalid host.
    SetPeopleSearchServiceForTests({});
    EXPECT_EQ(GetPeopleSearchService().url, L"https://people-search.invalid/SEARCH");
}
