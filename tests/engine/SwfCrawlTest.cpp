// A crawl that meets a Flash movie reads it like a page: the address written
// in the movie is collected, and the page its action names is fetched.
#include "engine/AppSettingsDefaults.h"
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineGlobals.h"
#include "filters/LinkFilters.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "processing/SchemesLoader.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NotifyRecorder.h"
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
    theAppSettings.Clear();
    theProjectSettings.Clear();
    RegisterAppDefaults(); // the MIME filter admits Flash
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", 2);
    for (const wchar_t* name : {L"UseUrl", L"ScanEmail"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(site.Url("/index.html")));

    const auto schemes = FindBuiltinResource("schemes.xml");
    ASSERT_TRUE(schemes);
    ASSERT_TRUE(LoadAllSchemes(FromUtf8(*schemes)));

    NotifyRecorder notes;
    ASSERT_TRUE(EngineGlobals::Create());
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    ASSERT_TRUE(ApplyProjectSettings(core));
    core.ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core.StartProcess();
    ASSERT_TRUE(notes.WaitForNotifications(1));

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

    EXPECT_TRUE(EngineGlobals::Destroy());
    theAppSettings.Clear();
    theProjectSettings.Clear();
}
