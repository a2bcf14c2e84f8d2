// A crawl that meets a Flash movie reads it like a page: the address written
// in the movie is collected, and the page its action names is fetched.
#include "engine/AppSettingsDefaults.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProjectCrawl.h"
#include "tests/support/PseudoSchemes.h"
#include "tests/support/SwfWriter.h"

#include <gtest/gtest.h>

namespace {

// "info@example.org" as a static text, and a GetURL of "more.html".
std::string Movie()
{
    const std::string text = "Write to info@example.org";
    std::vector<std::uint16_t> codes(text.begin(), text.end());
    std::vector<unsigned> glyphs;
    for (unsigned i = 0; i < codes.size(); ++i)
        glyphs.push_back(i);
    SwfWriter movie;
    movie.Tag(48, SwfWriter::Font2(1, codes, false))
        .Tag(11, SwfWriter::Text(2, 1, {glyphs}))
        .Tag(12, SwfWriter::GetUrl("more.html"));
    return movie.Movie(6, true);
}

CZelkResultsBase* Store(const CZelkMainCore& core, const std::wstring& name)
{
    for (CZelkResultsBase* store : core.GetResultsList())
        if (store->GetName() == name)
            return store;
    return nullptr;
}

} // namespace

TEST(SwfCrawl, TheAddressInAMovieIsCollectedAndItsLinkFetched)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/index.html", "<html><body><a href=\"movie.swf\">intro</a></body></html>");
    site.SetPage("/movie.swf", Movie(), "application/x-shockwave-flash");
    site.SetPage("/more.html", "<html><body><p>More</p></body></html>");

    ScopedPseudoSchemes pseudoSchemes;
    ProjectCrawl::ResetSettings(2);
    RegisterAppDefaults(); // the MIME filter admits Flash
    for (const wchar_t* name : {L"UseUrl", L"ScanEmail"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(site.Url("/index.html")));

    {
        ProjectCrawl crawl;
        ASSERT_TRUE(crawl.Ran());
        CZelkMainCore& core = crawl.Core();

        EXPECT_EQ(site.Requests("/more.html").size(), 1u);
        CZelkResultsBase* mail = Store(core, L"Email.Result");
        ASSERT_NE(mail, nullptr);
        ASSERT_EQ(mail->GetRowCount(), 1);
        EXPECT_EQ(mail->GetRow(0)->fields.at(0), L"info@example.org");
        const auto page = mail->GetRowJob(0);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->url, FromUtf8(site.Url("/movie.swf")));
        int waiting = 0, all = 0, skipped = 0, bad = 0;
        core.GetQueue().GetCounters(waiting, all, skipped, bad);
        EXPECT_EQ(all, 3);
        EXPECT_EQ(waiting + skipped + bad, 0);
    }
    // The defaults registered above stay out of the tests after this one.
    theAppSettings.Clear();
    theProjectSettings.Clear();
}
