// The e-mail store's script filter on a real crawl of a loopback site that
// holds addresses of two domains: the filter keeps those it approves; a
// failing filter stops the run once, says so once and is switched off in the
// project; with scripts off every address is kept and every record is off.
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

const std::set<std::wstring> kAll{L"info@example.org", L"sales@example.org", L"info@example.net",
                                  L"desk@example.net"};
const std::set<std::wstring> kOrg{L"info@example.org", L"sales@example.org"};

struct Crawl
{
    std::set<std::wstring> emails;
    std::vector<std::uint32_t> commands;
    std::vector<NotifyRecorder::Popup> popups;
    std::wstring filterSetting;
};

Crawl CrawlWithFilter(bool useFilter, const std::wstring& script)
{
    LoopbackServer site{"127.0.0.2"};
    site.SetPage("/index.html", "<p>info@example.org, info@example.net</p><a href=\"" +
                                    site.Url("/more.html") + "\">more</a>");
    site.SetPage("/more.html", "<p>sales@example.org desk@example.net</p>");

    ScopedPseudoSchemes pseudoSchemes;
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", 1);
    // One parse at a time: which result meets the failing filter first, and
    // so is dropped, is then the only one.
    theAppSettings.SetBool(L"CustomPTLimit", true);
    theAppSettings.SetNumber(L"NumParsingThreads", 1);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theProjectSettings.SetBool(L"UseUrl", true);
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetBool(L"UseJScriptFilter", useFilter);
    theProjectSettings.SetString(L"JScriptFilter", L"Y\vEmail.Result\v" + script);
    theProjectSettings.SetString(L"InitialUrl", FromUtf8(site.Url("/index.html")));

    Crawl crawl;
    const auto schemes = FindBuiltinResource("schemes.xml");
    std::wstring failure;
    EXPECT_TRUE(schemes && LoadAllSchemes(FromUtf8(*schemes), &failure)) << failure;
    NotifyRecorder notes;
    EXPECT_TRUE(EngineGlobals::Create());
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    EXPECT_TRUE(ApplyProjectSettings(core));
    core.ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core.StartProcess();
    EXPECT_TRUE(notes.WaitForNotifications(1));

    for (CZelkResultsBase* store : core.GetResultsList()) {
        for (int row = 0; store->GetName() == L"Email.Result" && row < store->GetRowCount(); ++row)
            crawl.emails.insert(store->GetRow(row)->fields.at(0));
    }
    crawl.commands = notes.RunCommands();
    crawl.popups = notes.Popups();
    crawl.filterSetting = theProjectSettings.GetString(L"JScriptFilter");
    EXPECT_TRUE(EngineGlobals::Destroy());
    theAppSettings.Clear();
    theProjectSettings.Clear();
    return crawl;
}

} // namespace

TEST(ScriptFilterCrawl, TheFilterKeepsOnlyWhatItApproves)
{
    const Crawl crawl = CrawlWithFilter(
        true, L"if (zelk3.GetEmailDomain(zelk3.DataField(0))=='example.org') zelk3.Approve();");
    EXPECT_EQ(crawl.emails, kOrg);
    EXPECT_TRUE(crawl.commands.empty());
    EXPECT_TRUE(crawl.popups.empty());
    EXPECT_EQ(crawl.filterSetting.substr(0, 2), L"Y\v");
}

TEST(ScriptFilterCrawl, AFailingFilterStopsTheRunOnceAndIsSwitchedOff)
{
    const Crawl crawl = CrawlWithFilter(true, L"zelk3.Approve(); noSuchFunction();");
    // The result that met the failure is dropped; the later ones are stored
    // unfiltered.
    EXPECT_EQ(crawl.emails.size(), kAll.size() - 1);
    EXPECT_TRUE(std::includes(kAll.begin(), kAll.end(), crawl.emails.begin(), crawl.emails.end()));
    EXPECT_EQ(crawl.commands, std::vector<std::uint32_t>{331});
    ASSERT_EQ(crawl.popups.size(), 1u);
    EXPECT_EQ(crawl.popups[0].title, L"JScript Error");
    EXPECT_NE(crawl.popups[0].text.find(L"noSuchFunction"), std::wstring::npos);
    EXPECT_NE(crawl.popups[0].text.find(L"Email.Result"), std::wstring::npos);
    EXPECT_EQ(crawl.filterSetting.substr(0, 2), L"N\v");
}

TEST(ScriptFilterCrawl, WithScriptsOffEveryResultIsKeptAndEveryRecordIsOff)
{
    const Crawl crawl = CrawlWithFilter(false, L"var nothingApproved = 1;");
    EXPECT_EQ(crawl.emails, kAll);
    EXPECT_EQ(crawl.filterSetting.substr(0, 2), L"N\v");
}
