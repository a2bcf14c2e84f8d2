// The shipped engine list: every expression compiles, and each engine's
// saved result page yields its result links and the NEXT page.
#include "filters/CSearchEngines.h"
#include "foundation/BuiltinResources.h"
#include "foundation/RegExpCache.h"
#include "tests/support/RecordingParser.h"

#include <gtest/gtest.h>

namespace {

// Loads the built-in engine list into list. Both a missing resource and a failed parse are
// reported by the assertions here.
void LoadShipped(CSearchEngines& list)
{
    const auto shipped = FindBuiltinResource("Engines.xml");
    ASSERT_TRUE(shipped);
    ASSERT_TRUE(list.LoadXml(*shipped));
}

} // namespace

TEST(ShippedEngines, EveryExpressionCompiles)
{
    CSearchEngines list;
    LoadShipped(list);
    // Every non-empty expression of each engine must compile through the shared cache. The link
    // expression and the exclude mask must not be empty.
    for (const ZK_SEARCH_ENGINE& engine : *list.GetEngines()) {
        for (const std::wstring* expression : {&engine.csLinkRegExp, &engine.csPagesRegExp,
                                               &engine.csVarA_RegExp, &engine.csVarB_RegExp}) {
            if (!expression->empty())
                EXPECT_TRUE(RegExpCache<wchar_t>::Shared().Get(*expression))
                    << engine.csName << ": " << std::string(expression->begin(), expression->end());
        }
        EXPECT_FALSE(engine.csLinkRegExp.empty()) << engine.csName;
        EXPECT_FALSE(engine.csExcludeMask.empty()) << engine.csName;
    }
}

TEST(ShippedEngines, SavedResultPagesYieldTheirLinksAndNextPage)
{
    CSearchEngines list;
    LoadShipped(list);
    const struct
    {
        std::uint32_t id;
        const char* fixture;
        const wchar_t* firstRequest;
        const wchar_t* nextRequest;
    } cases[] = {
        {1376, "search/duckduckgo.html", L"https://html.duckduckgo.com/html/?q=acme%20widgets",
         L"https://html.duckduckgo.com/html/?q=acme%20widgets&s=3&dc=4"},
        {1000, "search/mojeek.html", L"https://www.mojeek.com/search?q=acme%20widgets",
         L"https://www.mojeek.com/search?q=acme%20widgets&s=4"},
        {1001, "search/wiby.html", L"https://wiby.me/?q=acme%20widgets",
         L"https://wiby.me/?q=acme%20widgets&p=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The start URL built from the engine id and the query becomes that engine's own request,
        // with the blank encoded as %20.
        const std::wstring start = list.BuildStartUrl(c.id, L"acme widgets");
        const std::wstring request = list.BuildRequestUrl(start);
        EXPECT_EQ(request, c.firstRequest);
        const std::wstring page = list.BuildResultPage(start, ReadFixture(c.fixture), request);
        const std::wstring alias = list.FindById(c.id)->csZelkAlias;
        // Links keep &amp; as escaped in HTML, and items are joined by CR LF.
        EXPECT_EQ(page,
                  L"<ul>"
                  L"\r\n<li><a href=\"https://www.acme-example.com/widgets/\">"
                  L"https://www.acme-example.com/widgets/</a>"
                  L"\r\n<li><a href=\"http://shop.widget-example.net/contact?id=7&amp;lang=en\">"
                  L"http://shop.widget-example.net/contact?id=7&amp;lang=en</a>"
                  L"\r\n<li><a href=\"https://example.org/acme\">https://example.org/acme</a>"
                  L"\r\n</ul>"
                  L"\r\n<a href=\"search://" +
                      alias +
                      L"?s=acme%20widgets&amp;f=3&amp;x=0&amp;y=0&amp;a=&amp;b=\">NEXT</a>");
        EXPECT_EQ(list.BuildRequestUrl(L"search://" + alias + L"?s=acme%20widgets&f=3"),
                  c.nextRequest);
        // The request built for an engine must be recognized as a search engine URL.
        EXPECT_TRUE(list.IsSearchEngineUrl(request));
    }
}
