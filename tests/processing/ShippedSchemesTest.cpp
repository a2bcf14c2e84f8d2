// The shipped schemes document: it loads, it holds the schemes and result
// types that projects ask for by name with the fields they rely on, and its
// schemes find on real-looking snippets what a careful user expects, and
// nothing else, in time linear in the page.
#include "engine/CZelkManagerBase.h"
#include "foundation/BuiltinResources.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkMultiplexFormula.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "processing/SchemesLoader.h"
#include "tests/support/RecordingParser.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::wstring>;
using Variables = std::vector<std::pair<std::wstring, std::wstring>>;

// The schemes that projects look up by name.
const wchar_t* const kSchemes[] = {L"Queue",    L"EmailAddresses", L"USAGEO",       L"FAXSearch2",
                                   L"MetaTags", L"LinksSearch",    L"IM_Messengers"};

// The mask the new-project wizard puts in place, one mask per line.
const std::wstring kWizardMasks = L"+#?###?###?####\r\n+#?###?##?##?###\r\n####?##?##?###\r\n"
                                  L"####?###?####\r\n###?###?####\r\n1?800?###?####\r\n"
                                  L"1?888?###?####\r\n###?####\r\n##?##?##";

// A page and the fields of every result a scheme should hand on for it, in
// order (the page field empty).
struct PageCase
{
    const wchar_t* page;
    std::vector<Fields> found;
};

// snippet repeated to at least size characters, on one line.
std::wstring Repeat(const std::wstring& snippet, std::size_t size)
{
    std::wstring text;
    while (text.size() < size)
        text += snippet;
    return text;
}

class ShippedSchemesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        theZelkManager.DeleteAll();
        const auto builtin = FindBuiltinResource("schemes.xml");
        ASSERT_TRUE(builtin);
        std::wstring failure;
        ASSERT_TRUE(LoadAllSchemes(FromUtf8(std::string(*builtin)), &failure)) << failure;
    }
    void TearDown() override { theZelkManager.DeleteAll(); }

    template <class T> static T* Find(const std::wstring& name)
    {
        T* object = nullptr;
        theZelkManager.Lookup(name, object);
        return object;
    }

    // What a scheme handed on for one page: each result's fields (the page
    // field empty) and each link, in order.
    struct Harvest
    {
        std::vector<Fields> results;
        std::vector<std::wstring> links;
    };

    // The page parsed by the scheme with these variables.
    static Harvest Parse(const wchar_t* alias, const std::wstring& page,
                         const Variables& variables = {})
    {
        CZelkRegExpParser* scheme = Find<CZelkRegExpParser>(alias);
        if (!scheme) {
            ADD_FAILURE() << "no scheme";
            return {};
        }
        scheme->DeleteAllVariables();
        for (const auto& [name, value] : variables)
            scheme->AddVariable(name, value);
        scheme->ApplyVariables();
        SchemeRun run;
        run.handler.keepTexts = false;
        run.Run(*scheme, page);
        scheme->SetExternalOwner(nullptr);
        return {run.Results(), run.Links()};
    }

    static void ExpectResults(const wchar_t* alias, const std::vector<PageCase>& cases,
                              const Variables& variables = {})
    {
        for (const PageCase& c : cases) {
            SCOPED_TRACE(ToUtf8(c.page));
            EXPECT_EQ(Parse(alias, c.page, variables).results, c.found);
        }
    }

    // Field index of each result, in order.
    static std::vector<std::wstring> Column(const Harvest& harvest, std::size_t index)
    {
        std::vector<std::wstring> column;
        for (const Fields& fields : harvest.results)
            column.push_back(index < fields.size() ? fields[index] : L"(none)");
        return column;
    }
};

TEST_F(ShippedSchemesTest, HoldsWhatProjectsAskForByName)
{
    for (const wchar_t* alias : kSchemes) {
        SCOPED_TRACE(ToUtf8(alias));
        EXPECT_TRUE(Find<CZelkRegExpParser>(alias));
    }
    struct Type
    {
        const wchar_t* scheme;
        const wchar_t* store;
        int fields;
        int linkField;
    };
    for (const Type& type :
         {Type{L"EmailAddresses", L"Email.Result", 2, 1}, Type{L"USAGEO", L"Email.Result", 2, 1},
          Type{L"FAXSearch2", L"FAX.Result", 3, 1}, Type{L"MetaTags", L"Meta.Result", 3, 2},
          Type{L"LinksSearch", L"Links.Result", 2, 1},
          Type{L"IM_Messengers", L"Messenger.Result", 3, 2}}) {
        SCOPED_TRACE(ToUtf8(type.scheme));
        CZelkResultsBase* store = Find<CZelkResultsBase>(type.store);
        ASSERT_TRUE(store);
        EXPECT_EQ(Find<CZelkRegExpParser>(type.scheme)->GetResults(), store);
        EXPECT_EQ(store->GetFieldCount(), type.fields);
        EXPECT_EQ(store->GetLinkField(), type.linkField);
    }
    EXPECT_EQ(Find<CZelkRegExpParser>(L"Queue")->GetResults(), nullptr);

    // The key of an address is field 0 without regard to case.
    auto* email = Find<CZelkSimpleFormula>(L"Email.Result.Formula");
    ASSERT_TRUE(email);
    EXPECT_EQ(email->KeyText({L"Jo@Acme.Example", L""}), L"jo@acme.example");
    // The fax key is field 0 alone, so that the project can have it drop the
    // characters that only format a number.
    auto* fax = Find<CZelkSimpleFormula>(L"FAX.Result.Formula");
    ASSERT_TRUE(fax);
    fax->SetRemoveSymbols(L"-(). []+");
    EXPECT_EQ(fax->KeyText({L"+1 (555) 123-4567", L"", L"Fax: +1 (555) 123-4567"}), L"15551234567");
    // A link's key is field 0 with its case; meta and messenger keys are
    // the pair of their first two fields.
    auto* links = Find<CZelkSimpleFormula>(L"Links.Result.Formula");
    ASSERT_TRUE(links);
    EXPECT_EQ(links->KeyText({L"/A.html", L""}), L"/A.html");
    EXPECT_TRUE(Find<CZelkMultiplexFormula>(L"Meta.Result.Formula"));
    EXPECT_TRUE(Find<CZelkMultiplexFormula>(L"Messenger.Result.Formula"));
}

TEST_F(ShippedSchemesTest, EmailAddresses)
{
    struct Case
    {
        const wchar_t* page;
        std::vector<std::wstring> addresses;
    };
    const Case cases[] = {
        {L"Write to john.doe@example.com today.", {L"john.doe@example.com"}},
        {L"Contact: a@b.io, c_d+tag@sub.domain.example.com.",
         {L"a@b.io", L"c_d+tag@sub.domain.example.com"}},
        {L"<a href=\"mailto:Sales@Example.co.uk?subject=Hi\">Sales</a>", {L"Sales@Example.co.uk"}},
        {L"<a href=\"mailto:info%40acme-shop.de\">Mail</a>", {L"info@acme-shop.de"}},
        {L"<input type=email value='office@acme.example.org'>", {L"office@acme.example.org"}},
        {L"&lt;bob@example.org&gt;", {L"bob@example.org"}},
        {L"joe&#64;mail.example.net", {L"joe@mail.example.net"}},
        {L"anna&#x40;firma.example", {L"anna@firma.example"}},
        {L"&#106;&#111;&#101;&#64;&#120;&#46;&#105;&#111;", {L"joe@x.io"}},
        {L"ann&commat;example.com", {L"ann@example.com"}},
        {L"var m = 'user\\u0040example.com';", {L"user@example.com"}},
        {L"mary [at] example [dot] com", {L"mary@example.com"}},
        {L"mary(at)example.com or tom {AT} example {DOT} org",
         {L"mary@example.com", L"tom@example.org"}},
        {L"JOHN AT EXAMPLE DOT COM", {L"JOHN@EXAMPLE.COM"}},
        {L"jörg@müller.de", {L"jörg@müller.de"}},
        {L"info@example.xn--p1ai", {L"info@example.xn--p1ai"}},
        // A dash after an address that starts no further label ends it.
        {L"Sales: sales@example.com-Support: help@example.com",
         {L"sales@example.com", L"help@example.com"}},
        {L"Write to john@example.com-- we reply fast", {L"john@example.com"}},
        {L"jane@example.co-op.org", {L"jane@example.co-op.org"}},
        {L"<img src=\"logo@2x.png\"> <img srcset=\"sprite@3x.webp 3x\">", {}},
        {L"<script src=\"https://cdn.example.com/npm/lodash@4.17.21/lodash.min.js\"></script>", {}},
        {L"npm install react@18.2.0 jquery@3.6.0.min.js vue@next.js", {}},
        {L"@media screen { a { color: red } } Follow @zelk", {}},
        {L"We are at example dot com, see you at noon.", {}},
        {L"root@localhost and x@y.c", {}},
        // An address flush against Chinese, Japanese or Korean text starts
        // and ends where that script changes to the address's own letters;
        // an address wholly in one script stays whole.
        {L"联系我们info@example.com", {L"info@example.com"}},
        {L"info@example.com联系我们", {L"info@example.com"}},
        {L"QQ邮箱abc123@qq.com。", {L"abc123@qq.com"}},
        {L"メールはsupport@example.jpまで", {L"support@example.jp"}},
        {L"이메일kim@example.kr입니다", {L"kim@example.kr"}},
        {L"用户@例子.中国", {L"用户@例子.中国"}},
        {L"иван@пример.рф, ivan@пример.рф", {L"иван@пример.рф", L"ivan@пример.рф"}},
        {L"連絡先:info@xn--eckwd4c7c.xn--zckzah", {L"info@xn--eckwd4c7c.xn--zckzah"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(Column(Parse(L"EmailAddresses", c.page), 0), c.addresses);
    }
}

TEST_F(ShippedSchemesTest, PhoneAndFaxNumbersWithoutMask)
{
    // Fields: number, page field, context.
    ExpectResults(
        L"FAXSearch2",
        {
            {L"<p>Phone: +1 (555) 123-4567</p>",
             {{L"+1 (555) 123-4567", L"", L"Phone: +1 (555) 123-4567"}}},
            {L"<p>Tel. 030 1234567, Fax 030 1234568</p>",
             {{L"030 1234567", L"", L"Tel. 030 1234567"},
              {L"030 1234568", L"", L", Fax 030 1234568"}}},
            {L"<table><tr><td>Fax</td><td>+44 20 7946 0958</td></tr></table>",
             {{L"+44 20 7946 0958", L"", L"Fax +44 20 7946 0958"}}},
            {L"<b>Fax:</b><br>0171/1234567", {{L"0171/1234567", L"", L"Fax: \n0171/1234567"}}},
            {L"Call 555.123.4567 or 555-1234.",
             {{L"555.123.4567", L"", L"Call 555.123.4567"}, {L"555-1234", L"", L"or 555-1234"}}},
            {L"Zentrale: +49 (0)30 12345678 / 0049 30 1234567",
             {{L"+49 (0)30 12345678", L"", L"Zentrale: +49 (0)30 12345678"},
              {L"0049 30 1234567", L"", L"/ 0049 30 1234567"}}},
            {L"Tel.: 030 / 12 34 56", {{L"030 / 12 34 56", L"", L"Tel.: 030 / 12 34 56"}}},
            {L"Paris: 01&nbsp;23&nbsp;45&nbsp;67&nbsp;89",
             {{L"01 23 45 67 89", L"", L"Paris: 01 23 45 67 89"}}},
            {L"Order 20231015 shipped 2023-10-15, due 12.10.2023", {}},
            {L"Server 192.168.100.200, ISBN 978-3-16-148410-0, price 1.234.567 EUR", {}},
            {L"ID12345678 and 1234567890123456789012", {}},
            // The number of a tel: or callto: link counts as written there.
            {L"<p>Fax: <a href=\"tel:+44-20-7946-0000\">Send us a fax</a></p>",
             {{L"+44-20-7946-0000", L"", L"Fax: \ntel:+44-20-7946-0000"}}},
            {L"<a class=x href='callto://+1%20555%20123%204567'>Skype</a>",
             {{L"+1 555 123 4567", L"", L"tel:+1 555 123 4567"}}},
            {L"<a href=\"tel:5551234\">Call</a> <a href=\"tel:\">none</a>",
             {{L"5551234", L"", L"tel:5551234"}}},
            {L"<a href=\"tel:+49 30 1234567\">+49 30 1234567</a>",
             {{L"+49 30 1234567", L"", L"tel:+49 30 1234567"},
              {L"+49 30 1234567", L"", L"+49 30 1234567"}}},
        },
        {{L"<%MASK%>", L""}});
    // A project that sets no mask at all (the variable is not there) gets
    // the same.
    EXPECT_EQ(Column(Parse(L"FAXSearch2", L"Fax: 030 1234567"), 0),
              (std::vector<std::wstring>{L"030 1234567"}));
}

// Real phone numbers as pages write them, and numbers of other kinds that
// a page of a manual or a data sheet holds; the scheme without a mask should
// find every phone and none of the rest.
TEST_F(ShippedSchemesTest, PhoneNumbersAndNumbersThatAreNotPhones)
{
    struct Phone
    {
        const wchar_t* page;
        const wchar_t* number;
    };
    const Phone phones[] = {
        // North American
        {L"Call us at (555) 123-4567 today.", L"(555) 123-4567"},
        {L"Sales: 555-123-4567", L"555-123-4567"},
        {L"Office 555.123.4567", L"555.123.4567"},
        {L"Toll free 1-800-555-0199", L"1-800-555-0199"},
        {L"Toll free 1 (800) 555-0199", L"1 (800) 555-0199"},
        {L"Dial +1 555 123 4567 ext. 204 for support", L"+1 555 123 4567"},
        {L"Phone: 555-0123", L"555-0123"},
        // United Kingdom
        {L"London office 020 7946 0958", L"020 7946 0958"},
        {L"Reach us on +44 (0)20 7946 0958", L"+44 (0)20 7946 0958"},
        {L"Mobile 07700 900123", L"07700 900123"},
        {L"Leeds 0113 496 0000", L"0113 496 0000"},
        // Germany
        {L"Zentrale 030 12345678", L"030 12345678"},
        {L"Telefon: +49 30 1234567-0", L"+49 30 1234567-0"},
        {L"Büro (089) 1234567", L"(089) 1234567"},
        {L"Handy 0171/1234567", L"0171/1234567"},
        {L"Anrufen: 0049 89 123456", L"0049 89 123456"},
        // France
        {L"Accueil 01 23 45 67 89", L"01 23 45 67 89"},
        {L"Standard 01.23.45.67.89", L"01.23.45.67.89"},
        {L"Appelez le +33 1 23 45 67 89", L"+33 1 23 45 67 89"},
        // Japan
        {L"東京本社 03-1234-5678", L"03-1234-5678"},
        {L"Tokyo +81 3-1234-5678", L"+81 3-1234-5678"},
        // Elsewhere, with "+" or "00"
        {L"Sydney +61 2 9876 5432", L"+61 2 9876 5432"},
        {L"Beijing +86 10 1234 5678", L"+86 10 1234 5678"},
        {L"Moscow +7 495 123-45-67", L"+7 495 123-45-67"},
        {L"Delhi +91 98765 43210", L"+91 98765 43210"},
        {L"São Paulo +55 11 91234-5678", L"+55 11 91234-5678"},
        {L"Dublin +353 1 234 5678", L"+353 1 234 5678"},
        {L"Hong Kong +852 2123 4567", L"+852 2123 4567"},
        {L"Wien 0043 1 234567", L"0043 1 234567"},
        {L"Int'l +442079460000", L"+442079460000"},
        // Plain runs that a word before them marks as phones
        {L"Tel: 0301234567", L"0301234567"},
        {L"Fax 5551234", L"5551234"},
        {L"Call 0123456789", L"0123456789"},
    };
    struct NotPhone
    {
        const wchar_t* kind;
        const wchar_t* page;
    };
    const NotPhone others[] = {
        {L"decimal", L"the frequency is 113.0625 MHz"},
        {L"decimal", L"e^2 = 7.38905609893 roughly"},
        {L"time", L"started at 08.132263 seconds"},
        {L"time", L"offset 00.000100-06 applied"},
        {L"code point", L"characters from U-00000080 upwards"},
        {L"integer", L"the largest value +2147483647 fits"},
        {L"integer", L"a limit of 2147483647 items"},
        {L"IP address", L"the host (123.123.123.123) answers"},
        {L"IP range", L"shared space (100.64.0.0/10) is reserved"},
        {L"IP address", L"the router 192.168.100.200 is up"},
        {L"MAC-like run", L"bytes 01-02-03-04-05 in order"},
        {L"MAC-like run", L"bytes 0102030405 in order"},
        {L"digit alphabet", L"the digits 0123456789 and letters"},
        {L"standard", L"IEEE Standard 802-2001 says"},
        {L"postal code", L"Hanover, NH 03894-4801, USA"},
        {L"postal code", L"Mountain View, CA 94043-1351"},
        {L"date and time", L"posted 01/01/2000 12:30"},
        {L"date", L"on 2023-10-15 and 12.10.2023"},
        {L"price", L"costs 1.234.567 EUR"},
        {L"ISBN", L"ISBN 978-3-16-148410-0"},
        {L"identifier", L"order ID12345678 shipped"},
        {L"long number", L"serial 1234567890123456789012"},
    };

    const Variables noMask{{L"<%MASK%>", L""}};
    int found = 0;
    for (const Phone& phone : phones) {
        SCOPED_TRACE(ToUtf8(phone.page));
        const auto numbers = Column(Parse(L"FAXSearch2", phone.page, noMask), 0);
        EXPECT_EQ(numbers, std::vector<std::wstring>{phone.number});
        found += numbers == std::vector<std::wstring>{phone.number};
    }
    int wrong = 0;
    for (const NotPhone& other : others) {
        SCOPED_TRACE(std::string(ToUtf8(other.kind)) + ": " + ToUtf8(other.page));
        const auto numbers = Column(Parse(L"FAXSearch2", other.page, noMask), 0);
        EXPECT_TRUE(numbers.empty());
        wrong += static_cast<int>(numbers.size());
    }
    const double recall = double(found) / std::size(phones);
    const double precision = found + wrong ? double(found) / (found + wrong) : 0;
    std::cout << "phone recall " << recall << ", precision " << precision << '\n';
    EXPECT_GE(recall, 0.95);
    EXPECT_GE(precision, 0.95);
}

TEST_F(ShippedSchemesTest, PhoneAndFaxNumbersByMask)
{
    struct Case
    {
        std::wstring masks;
        const wchar_t* page;
        std::vector<std::wstring> numbers;
    };
    const Case cases[] = {
        {kWizardMasks, L"Fax +1 555 123 4567", {L"+1 555 123 4567"}},
        {kWizardMasks, L"Tel +1 (555) 123-4567", {L"+1 (555) 123-4567"}},
        {kWizardMasks,
         L"555.123.4567, 555-1234, 5551234, 12 34 56",
         {L"555.123.4567", L"555-1234", L"5551234", L"12 34 56"}},
        {kWizardMasks, L"Hotline 1-800-555-0199", {L"1-800-555-0199"}},
        {kWizardMasks, L"55-51234 and 030 123456", {}},
        // A mask does not make a decimal or a date a phone.
        {kWizardMasks, L"at 113.0625 MHz on 12.10.20", {}},
        {L"(###) ###-####", L"(555) 123-4567 or 555-123-4567", {L"(555) 123-4567"}},
        {L"(###)?###-####",
         L"(555) 123-4567 and (555)123-4567",
         {L"(555) 123-4567", L"(555)123-4567"}},
        {L"  +##?##?####?####  \r\n \r\n\r\n###?####\r\n",
         L"+44 20 7946 0958 or 555-1234",
         {L"+44 20 7946 0958", L"555-1234"}},
        {L"###|####\r\n0##?#######", L"Fax: 030 1234567", {L"030 1234567"}},
        {L"0##?#######",
         L"030 1234567, 040/1234567, 130 1234567",
         {L"030 1234567", L"040/1234567"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(Column(Parse(L"FAXSearch2", c.page, {{L"<%MASK%>", c.masks}}), 0), c.numbers);
    }
}

TEST_F(ShippedSchemesTest, MetaTags)
{
    // Fields: name, content, page field.
    ExpectResults(
        L"MetaTags",
        {
            {L"<meta name=\"description\" content=\"Fish &amp; Chips in Leeds\">",
             {{L"description", L"Fish & Chips in Leeds", L""}}},
            {L"<META CONTENT='index, follow' NAME='robots'>", {{L"robots", L"index, follow", L""}}},
            {L"<meta property=\"og:title\" content=\"Acme &quot;Best&quot; Tools\" />",
             {{L"og:title", L"Acme \"Best\" Tools", L""}}},
            {L"<meta http-equiv=\"refresh\" content=\"5; url=/next.html\">",
             {{L"refresh", L"5; url=/next.html", L""}}},
            {L"<meta name=keywords content=tools><meta itemprop=\"name\" content=\"Acme\">",
             {{L"keywords", L"tools", L""}, {L"name", L"Acme", L""}}},
            {L"<meta name=\"author\" content=\"\">", {{L"author", L"", L""}}},
            {L"<meta content=\"a > b\" name=\"x\">", {}},
            {L"<meta charset=\"utf-8\"><meta name=\"viewport\"><metadata name=\"x\" content=\"y\">",
             {}},
            {L"<meta data-name=\"x\" content=\"y\"><meta content=\"see name=z\">", {}},
            {L"meta name=x content=y", {}},
        });
}

TEST_F(ShippedSchemesTest, LinksAsResults)
{
    struct Case
    {
        const wchar_t* page;
        std::vector<std::wstring> links;
    };
    const Case cases[] = {
        {L"<a href=\"/about.html\">About</a><img src='images/logo.png' alt=''>",
         {L"/about.html", L"images/logo.png"}},
        {L"<a href=page2.php?id=1&amp;lang=en>2</a>", {L"page2.php?id=1&lang=en"}},
        {L"<link rel=\"stylesheet\" href=\"https://cdn.example.com/site.css\">",
         {L"https://cdn.example.com/site.css"}},
        {L"<a class=\"x\" data-href=\"/no\" href=\" /yes \">", {L"/yes"}},
        {L"<script src=\"//cdn.example.com/app.js\"></script><a href=\"mailto:joe@example.com\">",
         {L"//cdn.example.com/app.js", L"mailto:joe@example.com"}},
        {L"<a href=\"javascript:void(0)\"><a href=\"#top\">"
         L"<img src=\"data:image/png;base64,iVBOR\">",
         {}},
        {L"see href=/not-in-a-tag", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const Harvest run = Parse(L"LinksSearch", c.page);
        EXPECT_EQ(Column(run, 0), c.links);
        for (const Fields& fields : run.results)
            EXPECT_EQ(fields.size(), 2u);
    }
}

TEST_F(ShippedSchemesTest, LinksToFollow)
{
    const Harvest run =
        Parse(L"Queue",
              L"<a href=\"/next.html\">n</a><img src=\"x.png\"><area shape=rect href='map.html'>"
              L"<iframe src=\"frame.html\"></iframe><a href=\"mailto:joe@example.com\">"
              L"<a href=\"page.php?a=1&amp;b=2\"><a href=\"javascript:go()\">"
              L"<meta http-equiv=\"refresh\" content=\"0; URL='http://acme.example/new.html'\">");
    EXPECT_EQ(run.links,
              (std::vector<std::wstring>{L"/next.html", L"map.html", L"frame.html",
                                         L"page.php?a=1&b=2", L"http://acme.example/new.html"}));
    EXPECT_TRUE(run.results.empty());
}

TEST_F(ShippedSchemesTest, MessengerIds)
{
    // Fields: messenger, id, page field.
    ExpectResults(
        L"IM_Messengers",
        {
            {L"ICQ: 123-456-789<br>ICQ# 12345678",
             {{L"ICQ", L"123456789", L""}, {L"ICQ", L"12345678", L""}}},
            {L"<a href=\"http://www.icq.com/people/98765432\">me</a>",
             {{L"ICQ", L"98765432", L""}}},
            {L"<a href=\"skype:john.doe?call\">call</a> Skype: jane_smith77<br>",
             {{L"Skype", L"john.doe", L""}, {L"Skype", L"jane_smith77", L""}}},
            {L"<a href=\"msnim:chat?contact=joe@hotmail.com\">x</a> MSN: someone@live.com",
             {{L"MSN", L"joe@hotmail.com", L""}, {L"MSN", L"someone@live.com", L""}}},
            {L"<a href=\"skype:live:.cid.abc123?chat\">s</a>",
             {{L"Skype", L"live:.cid.abc123", L""}}},
            {L"<a href=\"ymsgr:sendIM?yahoo_user\">y</a>", {{L"Yahoo", L"yahoo_user", L""}}},
            {L"AIM: coolname<br>", {{L"AIM", L"coolname", L""}}},
            {L"<a href=\"xmpp:joe@jabber.example.org\">j</a>",
             {{L"Jabber", L"joe@jabber.example.org", L""}}},
            {L"<a href=\"https://t.me/acme_support\">t</a><a "
             L"href=\"https://wa.me/15551234567\">w</a>",
             {{L"Telegram", L"acme_support", L""}, {L"WhatsApp", L"15551234567", L""}}},
            {L"Skype: available on request. Our aim: to please. ICQ 2003b Pro. "
             L"https://t.me/joinchat/AAAAA",
             {}},
        });
}

TEST_F(ShippedSchemesTest, PeopleSearchFollowsItsResultPages)
{
    const std::wstring page =
        L"<p>Smith, K. - ks@example.net</p>"
        L"<a href=\"http://people.example/SEARCH?LastName=ka&amp;City=New+York&amp;State=NY"
        L"&amp;page=2\">2</a>"
        L"<a href=\"/SEARCH?City=Boston&amp;State=MA&amp;page=2\">other</a>"
        L"<a href=\"/SEARCH?City=New+Yorkshire&amp;State=NY\">x</a>"
        L"<a href=\"/about.html\">about</a>";
    const Harvest run =
        Parse(L"USAGEO", page, {{L"<%CITY%>", L"New+York"}, {L"<%STATE_CODE%>", L"NY"}});
    EXPECT_EQ(Column(run, 0), (std::vector<std::wstring>{L"ks@example.net"}));
    EXPECT_EQ(run.links,
              (std::vector<std::wstring>{
                  L"http://people.example/SEARCH?LastName=ka&City=New+York&State=NY&page=2"}));
    // Without a city and state nothing is followed.
    EXPECT_TRUE(Parse(L"USAGEO", page).links.empty());
}

// Pages made to be slow, each 1 MB on one line: every scheme gets through
// them, in time linear in their size, and finds exactly what they hold.
struct HostilePage
{
    const char* name;
    const wchar_t* snippet; // repeated to 1 MB
    bool holdsItems;        // each snippet holds one of everything a scheme finds
};

void PrintTo(const HostilePage& page, std::ostream* out)
{
    *out << page.name;
}

class ShippedSchemesOnHostilePage : public ShippedSchemesTest,
                                    public testing::WithParamInterface<HostilePage>
{
};

TEST_P(ShippedSchemesOnHostilePage, FindsWhatThePageHolds)
{
    const std::wstring snippet = GetParam().snippet;
    const std::wstring page = Repeat(snippet, std::size_t{1} << 20);
    const std::size_t found = GetParam().holdsItems ? page.size() / snippet.size() : 0;
    for (const wchar_t* alias : kSchemes) {
        SCOPED_TRACE(ToUtf8(alias));
        const bool follows = std::wstring_view(alias) == L"Queue";
        const Harvest harvest = Parse(alias, page, {{L"<%MASK%>", L""}});
        EXPECT_EQ(harvest.results.size(), follows ? 0 : found);
        EXPECT_EQ(harvest.links.size(), follows ? found : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShippedSchemesOnHostilePage,
    testing::Values(HostilePage{"AtSigns", L"@", false}, HostilePage{"Digits", L"7", false},
                    HostilePage{"DigitsAndBlanks", L"1 ", false},
                    HostilePage{"OpenTags", L"<a href=\"<meta name='", false},
                    HostilePage{"Items",
                                L"<td class=a>Fax: +49 30 1234567 <a href=\"/p\">mail "
                                L"a.b@example.com</a> <meta name=\"x\" content=\"y\"> "
                                L"ICQ: 12345678 </td>",
                                true}),
    [](const testing::TestParamInfo<HostilePage>& info) { return std::string(info.param.name); });

} // namespace
