// Search URLs: the first URL of a phrase, the request behind a search URL,
// the paging values, and the link page made of a result page.
#include "filters/CSearchEngines.h"

#include <gtest/gtest.h>

namespace {

// Builds the engine most tests use: ID 1000 and alias gg find it, and its X formula 3*%%f+1 gives
// x = 61 for f = 20.
ZK_SEARCH_ENGINE TestEngine()
{
    ZK_SEARCH_ENGINE engine;
    engine.uiUniqueID = 1000;
    engine.csZelkAlias = L"gg";
    engine.uiStringFormat = 1;
    engine.uiLinkHTTP = ZK_SEARCH_ENGINE::kLinkHttpOnly;
    engine.uiLinkRegExpFlag = RE_MATCH_1;
    engine.uiLinkRegExpFlagPostProcess = RE_REPLACE_AMP;
    engine.csZelkTemplate = CSearchEngines::kDefaultZelkTemplate;
    engine.csFirstQueryTemplate = L"http://www.gg.example/search?q=%%s";
    engine.csNextQueryTemplate = L"http://www.gg.example/search?q=%%s&start=%%x&n=%%y";
    engine.csLinkRegExp = L"/<a class=\"r\" href=\"([^\"]+)\"/i";
    engine.csFormula_X = L"3*%%f+1";
    return engine;
}

struct Engines
{
    explicit Engines(ZK_SEARCH_ENGINE engine = TestEngine()) { list.SetEngines({engine}); }
    CSearchEngines list;
};

// A Settings link without class="r", which must not be listed, then count result anchors;
// ResultLinks(0, 10) gives site0 to site9.
std::wstring ResultLinks(int first, int count)
{
    std::wstring page = L"<html><body><a href=\"/prefs\">Settings</a>";
    for (int i = first; i < first + count; ++i)
        page += L"<div><a class=\"r\" href=\"http://site" + std::to_wstring(i) +
                L".example/?a=1&amp;b=2\">Site</a></div>";
    return page + L"</body></html>";
}

std::size_t Count(const std::wstring& text, const std::wstring& part)
{
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::wstring::npos; at += part.size())
        ++count;
    return count;
}

} // namespace

TEST(CSearchEnginesUrls, StartUrlEncodesThePhraseInTheEnginesFormat)
{
    Engines engines;
    // Spaces around the phrase are trimmed and the inner one becomes %20; m is added only when a
    // limit such as 15 is passed.
    EXPECT_EQ(engines.list.BuildStartUrl(1000, L"  hello world "),
              L"search://gg?s=hello%20world&f=0&x=0&y=0&a=&b=");
    EXPECT_EQ(engines.list.BuildStartUrl(1000, L"caf\u00e9", 15),
              L"search://gg?s=caf%e9&f=0&x=0&y=0&a=&b=&m=15");
    // A phrase of spaces only, or an ID no engine has, gives an empty URL.
    EXPECT_EQ(engines.list.BuildStartUrl(1000, L"   "), L"");
    EXPECT_EQ(engines.list.BuildStartUrl(4242, L"hello"), L"");

    ZK_SEARCH_ENGINE utf8 = TestEngine();
    utf8.uiStringFormat = ZK_SEARCH_ENGINE::kStringFormatUtf8;
    // %%U writes the alias, and only the fields this template names appear.
    utf8.csZelkTemplate = L"search://%%U?s=%%s&m=%%m";
    Engines utf8Engines(utf8);
    EXPECT_EQ(utf8Engines.list.BuildStartUrl(1000, L"caf\u00e9", 15),
              L"search://gg?s=caf%c3%a9&m=15");
}

TEST(CSearchEnginesUrls, SearchUrlIsReadWithoutRegardToAliasCase)
{
    Engines engines;
    SEARCH_QUERY query;
    ZK_SEARCH_ENGINE engine;
    // GG finds the alias gg; f is given twice with an F between, and the last value, 20, is
    // expected; %41 decodes to A, and %26 and %20 to & and a space.
    ASSERT_TRUE(engines.list.ParseSearchUrl(
        L"search://GG?s=abc&f=5&F=9&f=20&m=30&b=x%26y%20z&a=%41", query, engine));
    EXPECT_EQ(engine.uiUniqueID, 1000u);
    EXPECT_EQ(query.s, L"abc");
    EXPECT_EQ(query.f, 20u);
    EXPECT_EQ(query.m, 30u);
    EXPECT_EQ(query.a, L"A");
    EXPECT_EQ(query.b, L"x&y z");
    EXPECT_FALSE(engines.list.ParseSearchUrl(L"search://gg?f=1", query, engine));
    EXPECT_FALSE(engines.list.ParseSearchUrl(L"search://other?s=a", query, engine));
}

TEST(CSearchEnginesUrls, RequestUrlTakesTemplateAndPagingFromTheEngine)
{
    Engines engines;
    // With f = 0 the first-page template is used, with the phrase still encoded.
    EXPECT_EQ(engines.list.BuildRequestUrl(L"search://gg?s=a%20b&f=0"),
              L"http://www.gg.example/search?q=a%20b");
    // x = 3 * 20 + 1; y has no formula.
    EXPECT_EQ(engines.list.BuildRequestUrl(L"search://gg?s=q&f=20&a=%25%25s"),
              L"http://www.gg.example/search?q=q&start=61&n=0");
    EXPECT_EQ(engines.list.BuildRequestUrl(L"search://nothing?s=q"), L"");

    ZK_SEARCH_ENGINE hostile = TestEngine();
    // %%a fills the host slot and %%b follows the host directly.
    hostile.csFirstQueryTemplate = L"http://%%a/search?q=%%s";
    hostile.csNextQueryTemplate = L"http://www.gg.example%%b/?q=%%s&f=%%f";
    Engines hostileEngines(hostile);
    // A value found on a page never chooses the host or adds a line.
    EXPECT_EQ(hostileEngines.list.BuildRequestUrl(L"search://gg?s=q&a=evil.example"), L"");
    EXPECT_EQ(hostileEngines.list.BuildRequestUrl(L"search://gg?s=q&f=1&b=@evil.example"), L"");
    EXPECT_EQ(hostileEngines.list.BuildRequestUrl(L"search://gg?s=q&f=1&b=/%0d%0aX:1"), L"");
    // A plain path segment is let through, and f = 1 already picks the next-page template.
    EXPECT_EQ(hostileEngines.list.BuildRequestUrl(L"search://gg?s=q&f=1&b=/p"),
              L"http://www.gg.example/p/?q=q&f=1");
    ZK_SEARCH_ENGINE local = TestEngine();
    local.csFirstQueryTemplate = L"file:///etc/passwd?%%s";
    Engines localEngines(local);
    EXPECT_EQ(localEngines.list.BuildRequestUrl(L"search://gg?s=q"), L"");
}

TEST(CSearchEnginesUrls, PagingValuesComeFromTheFormulas)
{
    ZK_SEARCH_ENGINE engine = TestEngine();
    // Row one: x = 20/10 + 5 = 7. y is 40 in the first two rows while x is 7 then 2, so the Y
    // formula's x is read as f (20 * 2), not as the computed x.
    engine.csFormula_X = L"%%f/10+%%a";
    engine.csFormula_Y = L"%%x*2";
    const struct
    {
        std::uint32_t f;
        const wchar_t* a;
        std::int32_t x;
        std::int32_t y;
    } cases[] = {
        {20, L"5", 7, 40},
        {20, L"5&1", 2, 40}, // not a number: 0
        {0, L"", 0, 0},
    };
    for (const auto& c : cases) {
        SEARCH_QUERY query;
        query.f = c.f;
        query.a = c.a;
        CSearchEngines::ComputePaging(query, engine);
        EXPECT_EQ(query.x, c.x) << c.f << ' ' << c.a;
        EXPECT_EQ(query.y, c.y) << c.f << ' ' << c.a;
    }
    // 1/0 is infinite and 2^40 = 1099511627776 passes the int32 maximum of 2147483647; both leave
    // 0.
    engine.csFormula_X = L"1/0";
    engine.csFormula_Y = L"2^40";
    SEARCH_QUERY query;
    CSearchEngines::ComputePaging(query, engine);
    EXPECT_EQ(query.x, 0);
    EXPECT_EQ(query.y, 0);
}

TEST(CSearchEnginesUrls, ResultPageListsLinksAndPagesOnUntilTheLimit)
{
    Engines engines;
    const std::wstring request = L"http://www.gg.example/search?q=q";
    // All ten links are listed, and NEXT moves f from 20 to 30, on by the number of links found.
    std::wstring page =
        engines.list.BuildResultPage(L"search://gg?s=q&f=20", ResultLinks(0, 10), request);
    EXPECT_EQ(Count(page, L"<li><a href=\"http://site"), 10u);
    EXPECT_NE(page.find(L"<li><a href=\"http://site3.example/?a=1&amp;b=2\">"), std::wstring::npos);
    EXPECT_NE(
        page.find(L"<a href=\"search://gg?s=q&amp;f=30&amp;x=0&amp;y=0&amp;a=&amp;b=\">NEXT</a>"),
        std::wstring::npos);
    EXPECT_TRUE(page.starts_with(L"<ul>\r\n<li>"));

    // m = 25 caps the total: from f = 20 only 25 - 20 = 5 links are listed, NEXT carries f = 25
    // and m, and at f = 25 nothing is returned.
    page = engines.list.BuildResultPage(L"search://gg?s=q&f=20&m=25", ResultLinks(0, 10), request);
    EXPECT_EQ(Count(page, L"<li>"), 5u);
    EXPECT_NE(page.find(L"f=25&amp;x=0&amp;y=0&amp;a=&amp;b=&amp;m=25\">NEXT"), std::wstring::npos);
    EXPECT_EQ(
        engines.list.BuildResultPage(L"search://gg?s=q&f=25&m=25", ResultLinks(0, 10), request),
        L"");
    // A page where the link pattern finds nothing gives an empty result, not an empty list.
    EXPECT_EQ(engines.list.BuildResultPage(L"search://gg?s=q", L"<p>no results</p>", request), L"");
}

TEST(CSearchEnginesUrls, ResultPageListsOnlyWebLinksEscaped)
{
    ZK_SEARCH_ENGINE engine = TestEngine();
    // The next request needs %%b, which the B pattern takes from the tok input on the page.
    engine.csLinkRegExp = L"/<a class=\"r\" href='([^']+)'/i";
    engine.csNextQueryTemplate = L"http://www.gg.example/search?q=%%s&tok=%%b";
    engine.csVarB_RegExp = L"/name=\"tok\" value=\"([^\"]*)\"/";
    engine.uiVarB_Flag = RE_MATCH_1;
    Engines engines(engine);
    // Two links are expected: the file:, search: and javascript: ones drop out, the one with a
    // quote and a script tag is kept but escaped, and relative/page resolves against the final
    // request URL's folder /r/.
    const std::wstring page =
        L"<a class=\"r\" href='file:///etc/passwd'></a><a class=\"r\" href='search://gg?s=x'></a>"
        L"<a class=\"r\" href='javascript:alert(1)'></a>"
        L"<a class=\"r\" href='http://a.example/x\"><script>alert(1)</script>'></a>"
        L"<a class=\"r\" href='relative/page'></a>"
        L"<input name=\"tok\" value=\"&f=999\">";
    const std::wstring result = engines.list.BuildResultPage(
        L"search://gg?s=q", page, L"http://final.gg.example/r/search?q=q");
    EXPECT_EQ(Count(result, L"<li>"), 2u) << result;
    EXPECT_EQ(result.find(L"<script"), std::wstring::npos);
    EXPECT_NE(result.find(L"http://a.example/x&quot;&gt;&lt;script&gt;"), std::wstring::npos);
    EXPECT_NE(result.find(L"http://final.gg.example/r/relative/page"), std::wstring::npos);
    EXPECT_EQ(result.find(L"file:"), std::wstring::npos);
    EXPECT_EQ(result.find(L"javascript:"), std::wstring::npos);

    // The value found on the page reads back the same from the NEXT URL.
    const std::size_t at = result.find(L"<a href=\"search://");
    ASSERT_NE(at, std::wstring::npos);
    std::wstring next = result.substr(at + 9, result.find(L'"', at + 9) - at - 9);
    for (std::size_t amp; (amp = next.find(L"&amp;")) != std::wstring::npos;)
        next.replace(amp, 5, L"&");
    SEARCH_QUERY query;
    ZK_SEARCH_ENGINE found;
    ASSERT_TRUE(engines.list.ParseSearchUrl(next, query, found));
    // &f=999 comes back whole as b, so it could not set f; f is 2, from 0 plus the two links
    // listed.
    EXPECT_EQ(query.b, L"&f=999");
    EXPECT_EQ(query.f, 2u);

    // Without the value the next request needs, there is no NEXT page.
    EXPECT_EQ(engines.list
                  .BuildResultPage(L"search://gg?s=q", L"<a class=\"r\" href='http://a/'>",
                                   L"http://www.gg.example/")
                  .find(L"NEXT"),
              std::wstring::npos);
}

TEST(CSearchEnginesUrls, LinksWithoutSchemeGetOneWhenTheEngineSaysSo)
{
    ZK_SEARCH_ENGINE engine = TestEngine();
    engine.uiLinkHTTP = ZK_SEARCH_ENGINE::kLinkAddHttp;
    engine.csLinkRegExp = L"/<cite>([^<]+)<\\/cite>/";
    Engines engines(engine);
    const std::wstring page = L"<cite>/about</cite><cite>host.example/page</cite>"
                              L"<cite>https://s.example/</cite><cite>http://" +
                              std::wstring(2100, L'a') + L"</cite>";
    const std::wstring result =
        engines.list.BuildResultPage(L"search://gg?s=q", page, L"http://www.gg.example/x/");
    EXPECT_EQ(Count(result, L"<li>"), 2u);
    EXPECT_NE(result.find(L"\"http://host.example/page\""), std::wstring::npos);
    EXPECT_NE(result.find(L"\"https://s.example/\""), std::wstring::npos);
}

TEST(CSearchEnginesUrls, PostProcessingAndVariables)
{
    // &LT; shows that entities match in any case; in the CR LF row the pair vanishes, a lone LF
    // becomes a space and a lone CR vanishes; RE_DECODE reads %26 and %u00e9 but leaves %e9 as it
    // is.
    const struct
    {
        std::uint32_t flags;
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {RE_REPLACE_LTGT, L"&LT;b&gt;", L"<b>"},
        {RE_REPLACE_AMP | RE_REPLACE_QUOT | RE_REPLACE_NBSP, L"a&AMP;b&quot;&nbsp;", L"a&b\" "},
        {RE_REMOVE_POINT, L"1,234.5", L"1234.5"},
        {RE_REMOVE_CRLF, L"a\r\nb\nc\rd", L"ab cd"},
        {RE_REMOVE_TAB | RE_CONCAT_SPACE, L"a \t  b", L"a b"},
        {RE_CONCAT_COMMA, L"a,,,,b", L"a,b"},
        {RE_REMOVE_SPACE, L" a b ", L"ab"},
        {RE_DECODE, L"x%26y%e9%u00e9&amp;", L"x&y%e9\u00e9&"},
        {RE_NO_LONGEST | RE_REPLACE_ZERO, L"a\u0000b", L"a\u0000b"},
    };
    for (const auto& c : cases) {
        std::wstring text = c.in;
        CSearchEngines::PostProcess(c.flags, text);
        EXPECT_EQ(text, c.out) << c.in;
    }
    // Groups 1 and 3, 1,234 and 10, are joined with nothing between, and RE_REMOVE_COMMA then
    // gives 123410; group 2 is not taken.
    std::wstring value = L"old";
    CSearchEngines::ExtractVariable(value, L"<b>Results 1,234 of 10</b>",
                                    L"/Results ([\\d,]+) (of) (\\d+)/", RE_MATCH_1 | RE_MATCH_3,
                                    RE_REMOVE_COMMA);
    EXPECT_EQ(value, L"123410");
    // No match, or a pattern that cannot compile like /(broken/, clears the old value instead of
    // keeping it.
    CSearchEngines::ExtractVariable(value, L"page", L"/(nothing)/", RE_MATCH_1, 0);
    EXPECT_EQ(value, L"");
    CSearchEngines::ExtractVariable(value, L"page", L"/(broken/", RE_MATCH_1, 0);
    EXPECT_EQ(value, L"");
}
