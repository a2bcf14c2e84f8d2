/*
 * Checks DecodePageText, GetBaseHref and DetectPageLanguage, first against the expression-based
 * markup_reference versions over a corpus and over small and 2 MB hostile pages and headers, then
 * against fixture files. Decode and DecodeByReference wrap the two implementations into Decoded
 * values, so one comparison covers code page and text together.
 */
#include "foundation/PageText.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/MarkupCorpus.h"
#include "tests/support/MarkupReference.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Fixture(const std::string& name)
{
    std::string bytes;
    // A failed read records a failure and returns what was read, so the dependent checks fail too.
    EXPECT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/htmltext/") + name), bytes)) << name;
    return bytes;
}

struct Decoded
{
    std::uint32_t codePage = 0;
    std::wstring text;
    // The defaulted comparison checks code page and text together.
    bool operator==(const Decoded&) const = default;
};

// gtest finds this through argument-dependent lookup when it prints a failing Decoded.
void PrintTo(const Decoded& decoded, std::ostream* out)
{
    *out << decoded.codePage << " " << ::testing::PrintToString(decoded.text);
}

Decoded Decode(std::string_view page, std::wstring_view headers = {})
{
    Decoded decoded;
    // The trailing true is the flag NeutralisedPageRunsAndLoadsNothing passes to get the
    // neutralised page.
    decoded.text = DecodePageText(page, decoded.codePage, headers, true);
    return decoded;
}

Decoded DecodeByReference(std::string_view page, std::wstring_view headers = {})
{
    Decoded decoded;
    decoded.text = markup_reference::DecodePageText(page, decoded.codePage, headers, true);
    return decoded;
}

} // namespace

TEST(PageText, PagesGiveWhatTheExpressionsGive)
{
    for (const std::wstring& page : MarkupTestPages()) {
        const std::string bytes = ToUtf8(page);
        EXPECT_EQ(Decode(bytes), DecodeByReference(bytes)) << ::testing::PrintToString(page);
        EXPECT_EQ(GetBaseHref(page), markup_reference::GetBaseHref(page))
            << ::testing::PrintToString(page);
        EXPECT_EQ(DetectPageLanguage(page), markup_reference::DetectPageLanguage(page))
            << ::testing::PrintToString(page);
    }
}

// Renamings that meet in one tag, each reading what the ones before it
// wrote, as the expressions once did one after the other.
TEST(PageText, NeutralisedTagsMeetingInOneTag)
{
    const char* const pages[] = {
        "<script <style s>t</style>",
        "<link <script x>y</script >",
        "<style <link a>b< link <java c>",
        "<LINK </style </script </java>",
        "<java <script </java><x onclick=1 <meta refresh x>",
        "<meta refresh <img onerror=a refresh x>",
        "< \t link href='javascript:x()' onload=1 <style>javascript:JAVASCRIPT:",
        "<style>a<style>b</style</style>c<link",
        "<sTyLe x='>'>y</StYlE x='<'>",
    };
    for (const char* page : pages)
        EXPECT_EQ(Decode(page), DecodeByReference(page)) << page;
}

// On a small page of each hostile kind the functions give what the
// expressions give, and on a 2 MB page the same in large.
TEST(PageText, HostilePages)
{
    using Expect = std::function<std::wstring(const HostilePage&)>;
    // Each Expect builds the wanted neutralised text from the built page: unchanged, a fixed
    // string, or Less(1) followed by a disarmed refresh meta.
    const Expect same = [](const HostilePage& page) { return page.text; };
    const auto text = [](std::wstring t) { return Expect([t](const HostilePage&) { return t; }); };
    const Expect lastRefreshDisarmed = [](const HostilePage& page) {
        return page.Less(1) + L"<meta drefresh >";
    };
    const struct
    {
        const char* kind;
        Expect neutralised;
    } rows[] = {
        {"meta starts", same},
        {"meta attributes", same},
        {"script starts", text(L"<comment name=script>")},
        {"style starts", text(L"<comment name=style> ")},
        {"base starts", same},
        {"html starts", same},
        {"meta refresh", lastRefreshDisarmed},
        {"closed run of <", same},
        {"open run of <", same},
        {"run of @", same},
        {"comment starts", same},
        {"references without ;", same},
    };
    // Rows must line up with HostileKinds one to one and in order, as the size and name checks
    // enforce.
    ASSERT_EQ(std::size(rows), HostileKinds().size());
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const HostileKind& kind = HostileKinds()[k];
        ASSERT_EQ(kind.name, rows[k].kind);
        // The reference runs only on the 300-character page; the 2,000,000-character page is held
        // to the same Expect applied to it.
        const HostilePage small = BuildHostilePage(kind, 300);
        const Decoded expectedSmall{0, rows[k].neutralised(small)};
        EXPECT_EQ(DecodeByReference(ToUtf8(small.text)), expectedSmall) << kind.name;
        EXPECT_EQ(markup_reference::GetBaseHref(small.text), L"") << kind.name;
        // "--" means no language was found, as in EmptyPage.
        EXPECT_EQ(markup_reference::DetectPageLanguage(small.text), L"--") << kind.name;

        const HostilePage large = BuildHostilePage(kind, 2'000'000);
        const Decoded decoded = Decode(ToUtf8(large.text));
        EXPECT_EQ(decoded.codePage, 0u) << kind.name;
        // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print two 2 MB strings.
        EXPECT_TRUE(decoded.text == rows[k].neutralised(large)) << kind.name;
        EXPECT_EQ(GetBaseHref(large.text), L"") << kind.name;
        EXPECT_EQ(DetectPageLanguage(large.text), L"--") << kind.name;
    }
}

// Header blocks that name the content type over and over, on one line or on
// many, with the charset at the very end or nowhere.
TEST(PageText, HostileHeaderBlocks)
{
    const struct
    {
        // Headers are built as a hostile page from a name and two strings; utf-8 gives 65001,
        // koi8-r gives 20866, and no charset gives 0.
        HostileKind kind;
        std::uint32_t codePage;
    } rows[] = {
        {{"lines", L"Content-Type: text/html\r\n", L"; charset=utf-8"}, 65001},
        {{"one line", L"Content-Type x;", L""}, 0},
        {{"one line, charset at the end", L"content-type charset=;", L"charset=koi8-r"}, 20866},
    };
    for (const auto& row : rows) {
        const HostilePage small = BuildHostilePage(row.kind, 300);
        // The page text comes back unchanged; only the code page depends on the headers.
        EXPECT_EQ(DecodeByReference("<p>x</p>", small.text), (Decoded{row.codePage, L"<p>x</p>"}))
            << row.kind.name;
        const HostilePage large = BuildHostilePage(row.kind, 2'000'000);
        EXPECT_EQ(Decode("<p>x</p>", large.text), (Decoded{row.codePage, L"<p>x</p>"}))
            << row.kind.name;
    }
}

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
        // Seeded with 12345, so each case shows the code page is overwritten, down to 0 for an
        // unknown charset or no headers.
        std::uint32_t codePage = 12345;
        const std::wstring text = DecodePageText(Fixture(c.file), codePage, c.headers);
        EXPECT_EQ(codePage, c.codePage) << c.file;
        EXPECT_NE(text.find(c.excerpt), std::wstring::npos) << c.file;
        EXPECT_EQ(DetectPageLanguage(text), c.language) << c.file;
    }
}

// A byte-order mark names the encoding, over the page's and the server's
// words, and is no part of the text.
TEST(PageText, AByteOrderMarkNamesTheEncoding)
{
    const struct
    {
        std::string page;
        std::uint32_t codePage;
        std::wstring text;
    } cases[] = {
        {"\xEF\xBB\xBF<p>caf\xC3\xA9</p>", 65001, L"<p>caf\u00e9</p>"},
        {std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), 1200, L"<p>\u00e9"},
    };
    for (const auto& c : cases) {
        std::uint32_t codePage = 0;
        // The windows-1251 header loses to the byte-order mark in both cases.
        EXPECT_EQ(DecodePageText(c.page, codePage, L"Content-Type: text/html; charset=windows-1251"),
                  c.text);
        EXPECT_EQ(codePage, c.codePage);
    }
}

TEST(PageText, EmptyPage)
{
    // Seeded with 1251 to show an empty page resets it to 0 despite the utf-8 header.
    std::uint32_t codePage = 1251;
    EXPECT_EQ(DecodePageText("", codePage, L"Content-Type: text/html; charset=utf-8"), L"");
    EXPECT_EQ(codePage, 0u);
    EXPECT_EQ(DetectPageLanguage(L""), L"--");
    // A lang made only of spaces also yields "--".
    EXPECT_EQ(DetectPageLanguage(L"<html lang=\"  \"><body>"), L"--");
}

TEST(PageText, NeutralisedPageRunsAndLoadsNothing)
{
    std::uint32_t codePage = 0;
    const std::wstring text = DecodePageText(Fixture("active.html"), codePage, {}, true);
    EXPECT_EQ(text, ReadUtf8TextFile(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/htmltext/active.neutral.html"))));
}

TEST(PageText, BaseHref)
{
    struct Case
    {
        // Double-quoted, single-quoted and unquoted values are read; a base without href, or with
        // an empty one, gives "" even when a later <a> has an href.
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
