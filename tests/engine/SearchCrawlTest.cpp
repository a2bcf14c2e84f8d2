// A keyword search crawled end to end without a window: a project that starts
// from a phrase asks a fake engine on 127.0.0.1 (its first page reached
// through a silent redirect), pages on until the project's result limit,
// crawls the listed pages on 127.0.0.2 and 127.0.0.3, and stores their
// e-mail addresses; with "NoDirectLinksSearch" the engine's own result
// links are refused.
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineGlobals.h"
#include "filters/CSearchEngines.h"
#include "filters/LinkFilters.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "processing/SchemesLoader.h"
#include "tests/support/FakeSearchEngine.h"
#include "tests/support/NotifyRecorder.h"
#include "tests/support/PseudoSchemes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kResults = 30;
constexpr int kOwnResult = 3; // a result on the engine's own host

std::string Address(int result)
{
    return "contact" + std::to_string(result) + "@acme-example.com";
}

// Result i is "/p<i>.html" on 127.0.0.2 (even i) or 127.0.0.3 (odd i);
// result kOwnResult is a page of the engine itself, linked relative to the
// address its result page was redirected to.
class ListedSites
{
public:
    ListedSites()
    {
        for (int i = 0; i < kResults; ++i) {
            LoopbackServer& host = i % 2 ? m_odd : m_even;
            const std::string path = "/p" + std::to_string(i) + ".html";
            host.SetPage(path, "<html><body><p>Write to " + Address(i) + "</p></body></html>");
            m_links.push_back(i == kOwnResult ? "own.html" : host.Url(path));
        }
    }
    const std::vector<std::string>& Links() const { return m_links; }

private:
    LoopbackServer m_even{"127.0.0.2"};
    LoopbackServer m_odd{"127.0.0.3"};
    std::vector<std::string> m_links;
};

std::set<std::wstring> StoredAddresses(const CZelkMainCore& core)
{
    std::set<std::wstring> addresses;
    for (CZelkResultsBase* store : core.GetResultsList()) {
        if (store->GetName() != L"Email.Result")
            continue;
        for (int row = 0; row < store->GetRowCount(); ++row)
            addresses.insert(store->GetRow(row)->fields.at(0));
    }
    return addresses;
}

struct Counts
{
    int queued = 0;
    int failed = 0;
};

// Runs a project searching one phrase with the fake engine, with the extra
// start items given; the e-mail addresses stored.
std::set<std::wstring> RunSearch(FakeSearchEngine& engine, bool noEngineLinks, Counts& counts,
                                 const std::vector<std::wstring>& extraItems = {})
{
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", 4);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theAppSettings.SetBool(L"NoDirectLinksSearch", noEngineLinks);
    theProjectSettings.SetBool(L"UseSearch", true);
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetString(L"SearchEngines", L"1376|77");
    theProjectSettings.SetString(L"SearchPhrase", L"\n  acme widgets \n\n");
    theProjectSettings.SetNumber(L"SELimit", 15);

    const auto schemes = FindBuiltinResource("schemes.xml");
    EXPECT_TRUE(schemes && LoadAllSchemes(FromUtf8(*schemes)));
    EXPECT_TRUE(theSearchEngines.LoadXml(engine.EnginesXml(1376, "fake")));

    NotifyRecorder notes;
    EXPECT_TRUE(EngineGlobals::Create());
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    EXPECT_TRUE(ApplyProjectSettings(core));
    for (const std::wstring& url : extraItems) {
        auto item = std::make_unique<ZK_JOB>();
        item->url = url;
        EXPECT_NE(core.GetQueue().AddItem(item, JS_WAITING), 0u);
    }
    core.ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core.StartProcess();
    EXPECT_TRUE(notes.WaitForNotifications(1));
    int waiting = 0, skipped = 0;
    core.GetQueue().GetCounters(waiting, counts.queued, skipped, counts.failed);
    std::set<std::wstring> addresses = StoredAddresses(core);
    EXPECT_TRUE(EngineGlobals::Destroy());
    return addresses;
}

class SearchCrawl : public testing::Test
{
protected:
    ~SearchCrawl() override { theSearchEngines.SetEngines(*m_savedEngines); }

    ListedSites m_sites;
    FakeSearchEngine m_engine{m_sites.Links()};
    ScopedPseudoSchemes m_schemes;
    CSearchEngines::Snapshot m_savedEngines = theSearchEngines.GetEngines();
};

} // namespace

TEST_F(SearchCrawl, PhraseIsSearchedUpToTheResultLimitAndTheListedSitesCrawled)
{
    m_engine.Server().SetPage("/r/own.html",
                              "<p>Ask " + std::string("own@engine-example.com") + "</p>");
    Counts counts;
    const std::set<std::wstring> addresses = RunSearch(m_engine, false, counts);

    std::set<std::wstring> expected{L"own@engine-example.com"};
    for (int i = 0; i < 15; ++i)
        if (i != kOwnResult)
            expected.insert(FromUtf8(Address(i)));
    EXPECT_EQ(addresses, expected);
    // Three result pages (the third lists nothing) and fifteen results.
    EXPECT_EQ(m_engine.Server().Requests("/search").size(), 1u);
    EXPECT_EQ(m_engine.ResultPageRequests(), 3u);
    EXPECT_EQ(counts.queued, 3 + 15);
    EXPECT_EQ(counts.failed, 0);
    const auto first = m_engine.Server().Requests("/search");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().target, "/search?q=acme%20widgets");
}

TEST_F(SearchCrawl, EnginesOwnLinksAreRefusedWhenTheUserSaysSo)
{
    m_engine.Server().SetPage("/r/own.html", "<p>Ask own@engine-example.com</p>");
    Counts counts;
    // A search naming no engine fails as a download; the run goes on.
    const std::set<std::wstring> addresses =
        RunSearch(m_engine, true, counts, {L"search://nowhere?s=acme&f=0"});
    EXPECT_EQ(addresses.count(L"own@engine-example.com"), 0u);
    EXPECT_EQ(addresses.size(), 14u);
    EXPECT_TRUE(m_engine.Server().Requests("/r/own.html").empty());
    EXPECT_EQ(counts.failed, 1);
}
