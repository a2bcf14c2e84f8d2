// The country filter: which addresses it keeps and which pages' links it
// lets into the queue, for each test, its inversion and the two logics.
#include "filters/CCountryFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedCountryData.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

// A page as the parsing worker has it.
struct Page
{
    // The defaults describe a German page on a .de host; each case overrides only what it needs.
    const wchar_t* url = L"http://www.shop.de/contact.html";
    std::int32_t cp = 1252;
    const wchar_t* lang = L"de";
    const wchar_t* text = L"<p>Kontakt</p>";
};

// Clears the project settings, then turns on each name whose value is null and stores the rest as
// strings. A new filter then loads from them.
std::unique_ptr<CCountryFilter, ZelkRelease> FilterWith(const Settings& settings)
{
    theProjectSettings.Clear();
    for (const auto& [name, value] : settings) {
        if (value == nullptr)
            theProjectSettings.SetBool(name, true);
        else
            theProjectSettings.SetString(name, value);
    }
    std::unique_ptr<CCountryFilter, ZelkRelease> filter(new CCountryFilter);
    filter->LoadSettings();
    return filter;
}

ZK_JOB JobOf(const Page& page)
{
    ZK_JOB job;
    job.id = 42;
    job.parent = 7;
    job.deep = 1;
    job.url = page.url;
    job.cp = page.cp;
    job.lang = page.lang;
    return job;
}

// Asks whether one result, holding a single address, survives the email-side tests for this page.
bool Keeps(CCountryFilter& filter, const Page& page, const wchar_t* address)
{
    const std::wstring document = page.text;
    std::vector<std::wstring> fields{address};
    return filter.AcceptResult(document, JobOf(page), L"", fields);
}

// Runs the page through the queue-side check and reports whether its links may be queued. The
// results flag must stay true, since only the link side is under test. With startPage set, the job
// has depth 0 and no parent.
bool LinksPass(CCountryFilter& filter, const Page& page, bool startPage = false)
{
    ZK_JOB job = JobOf(page);
    if (startPage) {
        job.deep = 0;
        job.parent = 0;
    }
    bool results = true;
    bool links = true;
    EXPECT_TRUE(filter.CheckDocument(page.text, job, results, links));
    EXPECT_TRUE(results);
    return links;
}

// A null value in Settings means "turn this flag on", not "set a string".
const wchar_t* const kOn = nullptr;

} // namespace

class CCountryFilterTest : public testing::Test
{
protected:
    // Each test gets its own guard over the project settings and its own country data for the
    // filters it builds.
    ScopedSettings keep{theProjectSettings};
    ScopedCountryData data;
};

TEST_F(CCountryFilterTest, EmailSideKeepsTheAddressesOfChosenCountries)
{
    const Page german;
    // A Cyrillic code page on a .com host, so only the charset test can pick this page.
    const Page russianOnCom{L"http://www.shop.com/", 1251, L"ru-ru", L"<p>Контакты</p>"};
    const Page noLanguage{L"http://www.shop.com/", 1252, L"--", L"x"};
    const Page spanishArgentina{L"http://www.shop.com/", 1252, L"es-ar", L"x"};
    const Page arabic{L"http://www.shop.com/", 1256, L"ar_EG", L"x"};
    const Page casino{L"http://www.shop.com/", 1252, L"en", L"Play CASINO games"};
    struct Case
    {
        Settings settings;
        Page page;
        const wchar_t* address;
        bool kept;
    } const cases[] = {
        {{}, german, L"a@shop.com", true},
        {{{L"CUseEmailTLD", kOn}, {L"CEmailTLD", L".de"}}, german, L"a@shop.de", true},
        {{{L"CUseEmailTLD", kOn}, {L"CEmailTLD", L".de"}}, german, L"Info@Firma.DE", true},
        {{{L"CUseEmailTLD", kOn}, {L"CEmailTLD", L".de"}}, german, L"a@shop.com", false},
        {{{L"CUseEmailTLD", kOn}, {L"CNotEmailTLD", kOn}, {L"CEmailTLD", L".de"}},
         german,
         L"a@shop.com",
         true},
        {{{L"CUseEmailTLD", kOn}, {L"CNotEmailTLD", kOn}, {L"CEmailTLD", L".de"}},
         german,
         L"a@shop.de",
         false},
        {{{L"CUseEmailTLD", kOn}}, german, L"a@shop.de", false}, // empty list fails
        {{{L"CUseEmailTLD", kOn}, {L"CNotEmailTLD", kOn}}, german, L"a@shop.de", true},
        // OR: the code page's group is chosen though the host is elsewhere.
        {{{L"CUseEmailCharset", kOn},
          {L"CEmailCharset", L"cyrillic"},
          {L"CUseEmailDTLD", kOn},
          {L"CEmailDTLD", L".de"}},
         russianOnCom,
         L"a@shop.ru",
         true},
        {{{L"CUseEmailCharset", kOn},
          {L"CEmailCharset", L"cyrillic"},
          {L"CUseEmailDTLD", kOn},
          {L"CEmailDTLD", L".de"},
          {L"CEmailAndLogic", kOn}},
         russianOnCom,
         L"a@shop.ru",
         false},
        {{{L"CUseEmailDTLD", kOn}, {L"CEmailDTLD", L".DE"}}, german, L"a@shop.com", true},
        // Languages: whole tags or their prefix before "-" or "_".
        {{{L"CUseEmailLang", kOn}, {L"CEmailLang", L"fr"}}, noLanguage, L"a@b.com", true},
        {{{L"CUseEmailLang", kOn}, {L"CEmailLang", L"ar"}}, spanishArgentina, L"a@b.com", false},
        {{{L"CUseEmailLang", kOn}, {L"CEmailLang", L"ar"}}, arabic, L"a@b.com", true},
        {{{L"CUseEmailLang", kOn}, {L"CEmailLang", L"de-at|de"}}, german, L"a@b.com", true},
        // Keywords, any case.
        {{{L"CUseEmailKeyword", kOn}, {L"CNotEmailKeyword", kOn}, {L"CEmailKeyword", L"casino"}},
         casino,
         L"a@b.com",
         false},
        {{{L"CUseEmailKeyword", kOn}, {L"CNotEmailKeyword", kOn}, {L"CEmailKeyword", L"casino"}},
         german,
         L"a@b.com",
         true},
        // AND: a page without a keyword drops although the zone test passes.
        {{{L"CUseEmailKeyword", kOn},
          {L"CEmailKeyword", L"impressum\tkontakt"},
          {L"CUseEmailTLD", kOn},
          {L"CEmailTLD", L".de"},
          {L"CEmailAndLogic", kOn}},
         casino,
         L"a@shop.de",
         false},
        {{{L"CUseEmailKeyword", kOn},
          {L"CEmailKeyword", L"impressum\tkontakt"},
          {L"CUseEmailTLD", kOn},
          {L"CEmailTLD", L".de"},
          {L"CEmailAndLogic", kOn}},
         german,
         L"a@shop.de",
         true},
    };
    // Rows count from 0 for the failure message. Rows 6 and 7 show that an empty zone list fails
    // and CNotEmailTLD turns that into a pass. Row 10 shows the DTLD test looks at the page's
    // host, not the address, with entries compared ignoring case. Rows 12 and 13 show a language
    // entry matches the tag's part before '-' or '_', but not the part after it.
    int row = 0;
    for (const Case& c : cases) {
        // A new filter for each row, so nothing kept for a page carries over into the next row.
        auto filter = FilterWith(c.settings);
        EXPECT_EQ(Keeps(*filter, c.page, c.address), c.kept) << "row " << row;
        ++row;
    }
}

TEST_F(CCountryFilterTest, EmailSideDropsResultsWithoutAnAddress)
{
    auto filter = FilterWith({});
    std::vector<std::wstring> none;
    // A result with no address field is dropped, even with every test off.
    EXPECT_FALSE(filter->AcceptResult(L"page", JobOf(Page()), L"", none));
}

// The page tests are answered once per page, yet each page gets its own.
TEST_F(CCountryFilterTest, EveryPageIsJudgedByItsOwnText)
{
    // Only the keyword test is on, with 'kontakt', which only the first page's text holds.
    auto filter = FilterWith({{L"CUseEmailKeyword", kOn}, {L"CEmailKeyword", L"kontakt"}});
    const Page with;
    Page without;
    without.text = L"<p>Impressum</p>";
    // Alternating the pages twice checks that an answer kept for one page is never reused for the
    // other, and that two addresses on the same page get the same answer.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Keeps(*filter, with, L"a@shop.de"));
        EXPECT_TRUE(Keeps(*filter, with, L"b@shop.de"));
        EXPECT_FALSE(Keeps(*filter, without, L"a@shop.de"));
    }
    // After Reset, the page without the keyword is no longer refused.
    filter->Reset();
    EXPECT_TRUE(Keeps(*filter, without, L"a@shop.de"));
}

TEST_F(CCountryFilterTest, QueueSideHoldsBackTheLinksOfOtherPages)
{
    const Page german;
    // An English page on a .de host, so a language test and a zone test would disagree about it.
    const Page english{L"http://made.de/", 1252, L"en-GB", L"x"};
    // A host ending in the letters 'de' without a dot, to tell the entry 'de' apart from '.de'.
    const Page hostde{L"http://hostde/", 1252, L"en", L"x"};
    const Page japanese{L"http://www.shop.jp/", 932, L"ja", L"x"};
    struct Case
    {
        Settings settings;
        Page page;
        bool linksPass;
    } const cases[] = {
        {{}, japanese, true},
        {{{L"CUseQueueTLD", kOn}, {L"CQueueTLD", L".de"}}, japanese, false},
        {{{L"CUseQueueTLD", kOn}, {L"CQueueTLD", L".de"}}, german, true},
        {{{L"CUseQueueTLD", kOn}}, japanese, true}, // an empty list passes
        {{{L"CUseQueueTLD", kOn}, {L"CQueueTLD", L"de"}}, english, true},
        {{{L"CUseQueueTLD", kOn}, {L"CQueueTLD", L"de"}}, hostde, true},
        {{{L"CUseQueueTLD", kOn}, {L"CQueueTLD", L".de"}}, hostde, false},
        {{{L"CUseQueueTLD", kOn}, {L"CNotQueueTLD", kOn}, {L"CQueueTLD", L".de"}}, german, false},
        {{{L"CUseQueueLang", kOn}, {L"CQueueLang", L"en|en-us"}}, english, true},
        {{{L"CUseQueueLang", kOn}, {L"CQueueLang", L"en|en-us"}}, japanese, false},
        {{{L"CUseQueueCharset", kOn}, {L"CQueueCharset", L"japanese"}}, japanese, true},
        {{{L"CUseQueueCharset", kOn}, {L"CQueueCharset", L"japanese"}}, german, false},
        {{{L"CUseQueueCharset", kOn}, {L"CQueueCharset", L"unknown"}}, german, true},
        {{{L"CUseQueueKeyword", kOn}, {L"CQueueKeyword", L"KONTAKT"}}, german, true},
        {{{L"CUseQueueKeyword", kOn},
          {L"CQueueKeyword", L"KONTAKT"},
          {L"CUseQueueTLD", kOn},
          {L"CQueueTLD", L".jp"},
          {L"CQueueAndLogic", kOn}},
         german,
         false},
    };
    int row = 0;
    // Row 3 passes with an empty list, unlike the email side. Rows 4 and 5 show 'de' matches any
    // host ending in those letters, while row 6 shows '.de' needs the dot. Row 12 shows a group
    // name unknown to the country data still lets links through.
    for (const Case& c : cases) {
        auto filter = FilterWith(c.settings);
        EXPECT_EQ(LinksPass(*filter, c.page), c.linksPass) << "row " << row;
        // A start page's links always go on.
        EXPECT_TRUE(LinksPass(*filter, c.page, true)) << "row " << row;
        ++row;
    }
}
