// The pseudo-URL registry: which handler a URL reaches, and downloaded
// documents converted by their URL's extension.
#include "filters/CNewProtocolManager.h"

#include "engine/DOWNLOAD_REQUEST.h"
#include "filters/CSearchEngines.h"

#include <gtest/gtest.h>

namespace {

// theSearchEngines holds one engine for the test's life.
class ScopedSearchEngine
{
public:
    ScopedSearchEngine() : m_saved(theSearchEngines.GetEngines())
    {
        ZK_SEARCH_ENGINE engine;
        engine.uiUniqueID = 1;
        engine.csZelkAlias = L"gg";
        engine.csZelkTemplate = CSearchEngines::kDefaultZelkTemplate;
        engine.csFirstQueryTemplate = L"http://127.0.0.1/search?q=%%s";
        engine.csLinkRegExp = L"/href=\"([^\"]+)\"/";
        engine.uiLinkRegExpFlag = RE_MATCH_1;
        theSearchEngines.SetEngines({engine});
    }
    ~ScopedSearchEngine() { theSearchEngines.SetEngines(*m_saved); }

private:
    CSearchEngines::Snapshot m_saved;
};

} // namespace

TEST(CNewProtocolManager, SearchUrlsReachTheSearchHandlerOthersPassThrough)
{
    ScopedSearchEngine engine;
    DOWNLOAD_REQUEST request;
    EXPECT_EQ(theProtocolManager.PrepareDownload(L"SEARCH://gg?s=a", request),
              L"http://127.0.0.1/search?q=a");
    EXPECT_TRUE(request.followSilently);
    EXPECT_EQ(theProtocolManager.TranslateUrl(L"search://GG?s=a"), L"http://127.0.0.1/search?q=a");

    std::wstring page = L"<a href=\"http://r.example/\">";
    const int length = theProtocolManager.ProcessDocument(page, L"search://gg?s=a");
    EXPECT_EQ(length, static_cast<int>(page.size()));
    EXPECT_NE(page.find(L"<li><a href=\"http://r.example/\">"), std::wstring::npos);
    page = L"<p>nothing</p>";
    EXPECT_EQ(theProtocolManager.ProcessDocument(page, L"search://gg?s=a"), 0);
    page = L"kept";
    EXPECT_EQ(theProtocolManager.ProcessDocument(page, L"search://unknown?s=a"), -1);

    for (const wchar_t* url : {L"gopher://h.example/x", L"mailto:a@b.example", L"http://h/x"}) {
        DOWNLOAD_REQUEST plain;
        EXPECT_EQ(theProtocolManager.TranslateUrl(url), url);
        EXPECT_EQ(theProtocolManager.PrepareDownload(url, plain), url);
        EXPECT_FALSE(plain.followSilently);
        std::wstring text = L"page";
        EXPECT_EQ(theProtocolManager.ProcessDocument(text, url), -1);
        EXPECT_EQ(text, L"page");
    }
    EXPECT_FALSE(CNewProtocolManager::IsKnownScheme(L""));
    EXPECT_FALSE(CNewProtocolManager::IsKnownScheme(L"gopher"));
    EXPECT_TRUE(CNewProtocolManager::IsKnownScheme(L"Usageo"));
    EXPECT_TRUE(CNewProtocolManager::IsKnownScheme(L"HTTPS"));
}

TEST(CNewProtocolManager, DocumentsAreConvertedByExtension)
{
    using namespace std::string_literals;
    const struct
    {
        const wchar_t* url;
        std::string in;
        std::string out;
    } cases[] = {
        {L"http://h/list.txt", "word http://a.example/x  second https://b.example/\n",
         "word <a href=\"http://a.example/x\">http://a.example/x</a>second "
         "<a href=\"https://b.example/\">https://b.example/</a>"},
        {L"http://h/LIST.TXT", "http://a.example/ ",
         "<a href=\"http://a.example/\">http://a.example/</a>"},
        {L"http://h/list.txt?x=1", "http://a.example/ ", "http://a.example/ "},
        {L"http://h/list.txt", "http://a.example/\"><a href=x>",
         "<a "
         "href=\"http://a.example/&quot;&gt;&lt;a\">http://a.example/&quot;&gt;&lt;a</a>href=x>"},
        {L"http://h/list.txt", "a\0http://z.example/"s,
         "a\0<a href=\"http://z.example/\">http://z.example/</a>"s},
        {L"http://h/page.html", "ab\0c\0"s, "ab c\0"s},
        {L"http://h/page.html", "\xFF\xFEh\0i\0"s, "\xFF\xFEh\0i\0"s},
        {L"http://h/page.html", "\0"s, "\0"s},
        {L"http://h/movie.swf", "FWS\x09", "error: Can't read the header of file\n"},
        {L"http://h/movie.swf", "CWS\x09\xff\xff\xff\x7f", ""},
    };
    for (const auto& c : cases) {
        std::string bytes = c.in;
        EXPECT_EQ(theProtocolManager.ConvertDocument(bytes, c.url), c.out.size()) << c.in;
        EXPECT_EQ(bytes, c.out) << c.in;
    }
    std::string none;
    EXPECT_EQ(theProtocolManager.ConvertDocument(none, L"http://h/a.txt"), 0u);
}
