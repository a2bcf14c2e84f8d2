#include "foundation/PageText.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Fixture(const std::string& name)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(FromUtf8(ZELK_TEST_FIXTURES "/htmltext/" + name), bytes)) << name;
    return bytes;
}

} // namespace

TEST(PageText, CharsetAndLanguageOfPages)
{
    struct Case
    {
        const char* file;
        std::wstring headers;
        std::uint32_t codePage;
        std::wstring excerpt, language;
    } cases[] = {
        // The page's own meta element wins over the server's header.
        {"meta-1251.html", L"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n", 1251,
         L"<title>\u041a\u043e\u043d\u0442\u0430\u043a\u0442\u044b</title>", L"ru"},
        {"html5-utf8.html", L"", 65001, L"<p>\u20ac 5 \u2014 caf\u00e9</p>", L"en-us"},
        // A lang value of seven characters does not count; the meta element does.
        {"equiv-koi8.html", L"", 20866, L"<BODY>\u041c\u0438\u0440</BODY>", L"ru"},
        {"no-charset.html", L"Content-Type: text/html; charset=Windows-1250\r\nServer: x\r\n", 1250,
         L"\u201cQuoted\u201d Z\u00fcrich", L"de-ch"},
        {"no-charset.html", L"Content-Type: text/html; charset=x-unheard-of\r\n", 0,
         L"\u201cQuoted\u201d Z\u00fcrich", L"de-ch"},
        {"no-charset.html", L"", 0, L"\u201cQuoted\u201d Z\u00fcrich", L"de-ch"},
    };
    for (const auto& c : cases) {
        std::uint32_t codePage = 12345;
        const std::wstring text = DecodePageText(Fixture(c.file), codePage, c.headers);
        EXPECT_EQ(codePage, c.codePage) << c.file;
        EXPECT_NE(text.find(c.excerpt), std::wstring::npos) << c.file;
        EXPECT_EQ(DetectPageLanguage(text), c.language) << c.file;
    }
}

TEST(PageText, EmptyPage)
{
    std::uint32_t codePage = 1251;
    EXPECT_EQ(DecodePageText("", codePage, L"Content-Type: text/html; charset=utf-8"), L"");
    EXPECT_EQ(codePage, 0u);
    EXPECT_EQ(DetectPageLanguage(L""), L"--");
    EXPECT_EQ(DetectPageLanguage(L"<html lang=\"  \"><body>"), L"--");
}

TEST(PageText, NeutralisedPageRunsAndLoadsNothing)
{
    std::uint32_t codePage = 0;
    const std::wstring text = DecodePageText(Fixture("active.html"), codePage, {}, true);
    EXPECT_EQ(text, ReadUtf8TextFile(FromUtf8(ZELK_TEST_FIXTURES "/htmltext/active.neutral.html")));
}

TEST(PageText, BaseHref)
{
    struct Case
    {
        std::wstring page, href;
    } cases[] = {
        {L"<head><base href=\"http://example.com/dir/\"></head>", L"http://example.com/dir/"},
        {L"<BASE target=_top\n HREF='http://a.example/x/' >", L"http://a.example/x/"},
        {L"<base href=http://b.example/>", L"http://b.example/"},
        {L"<base target=_blank><a href=\"http://c.example/\">", L""},
        {L"<base href=\"\">", L""},
        {L"<html><body>no base</body></html>", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetBaseHref(c.page), c.href) << c.page;
}
