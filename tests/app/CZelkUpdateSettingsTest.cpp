#include "app/CZelkUpdateSettings.h"
#include "app/UpdateServerList.h"
#include "engine/CZelkManagerBase.h"
#include "filters/CContentTypeFilter.h"
#include "filters/CSearchEngines.h"
#include "filters/CUserAgentList.h"
#include "foundation/GlobalSettings.h"
#include "foundation/RegistryAccess.h"
#include "foundation/TextFiles.h"
#include "platform/TextCodec.h"
#include "processing/CZelkRegExpParser.h"
#include "tests/app/AppRunner.h"
#include "tests/support/UpdateSite.h"
#include "tests/support/TestPath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

// The data files the update fetches.
const char* const kFetched[] = {"Engines.xml", "schemes.xml", "countries.xml", "UserAgents.xml",
                                "settings.xml"};

bool HasLoopbackEngine()
{
    return theSearchEngines.FindById(UpdateSite::kEngineId).has_value();
}

bool HasLoopbackScheme()
{
    CZelkRegExpParser* parser = nullptr;
    return theZelkManager.Lookup(UpdateSite::kSchemeAlias, parser);
}

bool HasLoopbackAgent()
{
    const auto agents = theUserAgentList.GetList(true);
    return !agents.empty() && agents.front().text == UpdateSite::kUserAgent;
}

bool IgnoresLoopbackHost()
{
    return theAppSettings.GetString(L"IgnoreDomains").find(UpdateSite::kIgnoredHost) !=
           std::wstring::npos;
}

int Mode(const std::wstring& path)
{
    struct stat info
    {
    };
    return stat(ToUtf8(path).c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

std::vector<std::string> CachedFiles()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ToUtf8(CZelkUpdateSettings::CacheFolder()), ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A crawl's MIME filter that keeps nothing, loaded for the scope as an
// earlier run in the process leaves it; permissive again at the end.
class RefusingMimeFilter
{
public:
    RefusingMimeFilter() { Load(true); }
    ~RefusingMimeFilter() { Load(false); }

private:
    static void Load(bool refuse)
    {
        CZelkSettings saved;
        theAppSettings.CopyTo(saved);
        theAppSettings.SetBool(L"EnableMIMEFilter", refuse);
        theAppSettings.SetBool(L"AllowUnknownMIME", false);
        theAppSettings.SetString(L"MIMEAllowed", L"");
        theContentTypeFilter.LoadSettings();
        saved.CopyTo(theAppSettings);
    }
};

int RunUpdate()
{
    CZelkUpdateSettings dialog(nullptr);
    return dialog.ShowModal();
}

} // namespace

// A fresh home with an update server: every file comes from it, takes effect,
// is cached privately, and the server becomes the last good one. With the
// server gone the next start works from the cache. The files are the
// program's own: a crawl's MIME filter has no say over them.
TEST(CZelkUpdateSettings, AppliesTheServersFilesAndStartsFromTheCacheWithoutIt)
{
    const RefusingMimeFilter crawlFilter;
    TempDir home;
    std::wstring server;
    {
        auto site = std::make_optional<UpdateSite>();
        site->OfferAll();
        server = site->ServerAddress();
        AppRunner runner(home);
        SetUpdateServers(server);
        ASSERT_TRUE(runner.Start({"-Silence"}));
        ASSERT_NE(runner.App().MainWindow(), nullptr);
        EXPECT_TRUE(HasLoopbackEngine());
        EXPECT_TRUE(HasLoopbackScheme());
        EXPECT_TRUE(HasLoopbackAgent());
        EXPECT_TRUE(IgnoresLoopbackHost());
        EXPECT_EQ(theAppSettings.GetScrambledString(L"LastGoodServer"), server);
        EXPECT_THAT(CachedFiles(),
                    ElementsAre("Engines.xml", "UserAgents.xml", "countries.xml", "schemes.xml",
                                "settings.xml"));
        EXPECT_EQ(Mode(CZelkUpdateSettings::CacheFolder()), 0700);
        for (const char* name : kFetched)
            EXPECT_EQ(Mode(CZelkUpdateSettings::CacheFolder() + FromUtf8(name)), 0600) << name;
        const auto requests = site->Server().Requests();
        ASSERT_EQ(requests.size(), std::size(kFetched));
        EXPECT_EQ(requests[0].target, "/zelk/Engines.xml?lang=en&build=7234");
        site.reset();
        theZelkManager.DeleteAll();
    }
    AppRunner again(home);
    ASSERT_TRUE(again.Start({"-Silence"}));
    EXPECT_TRUE(HasLoopbackEngine());
    EXPECT_TRUE(HasLoopbackScheme());
    EXPECT_TRUE(HasLoopbackAgent());
    EXPECT_EQ(theAppSettings.GetScrambledString(L"LastGoodServer"), L"")
        << "no server answered this time";
    theZelkManager.DeleteAll();
}

// Neither a server nor a cache: the built-in copies load and the main window
// opens with the built-in search engines.
TEST(CZelkUpdateSettings, WithoutServerOrCacheTheBuiltinCopiesLoad)
{
    AppRunner runner;
    SetUpdateServers(L"https://127.0.0.1:1/zelk/\n");
    ASSERT_TRUE(runner.Start({"-Silence"}));
    ASSERT_NE(runner.App().MainWindow(), nullptr);
    EXPECT_FALSE(HasLoopbackEngine());
    EXPECT_FALSE(theSearchEngines.GetEngines()->empty());
    EXPECT_FALSE(theUserAgentList.GetList(true).empty());
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_TRUE(runner.Dialogs().dialogs.empty()) << "no message";
    theZelkManager.DeleteAll();
}

// A file that fails any check is never applied or cached: the built-in copy
// serves instead and the server is not the last good one.
TEST(CZelkUpdateSettings, RefusedFilesAreNeitherAppliedNorCached)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    const UpdateFileFault faults[] = {
        UpdateFileFault::FlippedByte, UpdateFileFault::BadSignature, UpdateFileFault::BadCrc,
        UpdateFileFault::EightBytes,  UpdateFileFault::BadZlib,      UpdateFileFault::BadLength,
    };
    for (const UpdateFileFault fault : faults) {
        UpdateSite site;
        site.OfferAll(fault);
        SetUpdateServers(site.ServerAddress());
        EXPECT_EQ(RunUpdate(), wxID_OK);
        EXPECT_FALSE(HasLoopbackEngine()) << static_cast<int>(fault);
        EXPECT_FALSE(HasLoopbackAgent()) << static_cast<int>(fault);
        EXPECT_FALSE(IgnoresLoopbackHost()) << static_cast<int>(fault);
        EXPECT_TRUE(CachedFiles().empty()) << static_cast<int>(fault);
        EXPECT_EQ(theAppSettings.GetScrambledString(L"LastGoodServer"), L"");
    }
    // Sound files that a loader refuses: engines without an engine, schemes
    // that name an external parser library.
    UpdateSite site;
    site.Offer("Engines.xml", "<SearchEngines count=\"0\"/>");
    std::string schemes;
    ASSERT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/schemes/valid.xml")), schemes));
    const std::string mail = "<Info alias=\"Mail\"";
    schemes.insert(schemes.find(mail) + mail.size(), " externalparser=\"x.so\"");
    site.Offer("schemes.xml", schemes);
    SetUpdateServers(site.ServerAddress());
    EXPECT_EQ(RunUpdate(), wxID_OK);
    CZelkRegExpParser* parser = nullptr;
    EXPECT_FALSE(theZelkManager.Lookup(L"Mail", parser));
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_TRUE(runner.Dialogs().dialogs.empty());
    theZelkManager.DeleteAll();
}

// Two servers, the first answering 404: the second delivers, becomes the
// last good server and leads the list of the next update, listed once.
TEST(CZelkUpdateSettings, TheServerThatDeliveredLeadsTheNextUpdate)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    UpdateSite missing;
    UpdateSite good("127.0.0.2");
    good.OfferAll();
    SetUpdateServers(missing.ServerAddress() + L"\r\n" + good.ServerAddress() + L"\r\n");
    EXPECT_EQ(RunUpdate(), wxID_OK);
    EXPECT_TRUE(HasLoopbackEngine());
    EXPECT_EQ(theAppSettings.GetScrambledString(L"LastGoodServer"), good.ServerAddress());
    EXPECT_EQ(missing.Server().Requests().size(), 1u) << "the index never goes back";

    CZelkUpdateSettings next(nullptr);
    EXPECT_THAT(next.Servers(), ElementsAre(good.ServerAddress(), missing.ServerAddress()));
    theZelkManager.DeleteAll();
}

// The time-out comes from the key tree; 0 or none means 15 seconds.
TEST(CZelkUpdateSettings, TheTimeoutComesFromTheKeyTree)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    for (const auto& [stored, used] : {std::pair{0u, 15u}, std::pair{3u, 3u}}) {
        RegWriteUserDword(L"Software\\Varnholt\\Zelk 3", L"UpdateTimeout", stored);
        CZelkUpdateSettings dialog(nullptr);
        wxInitDialogEvent init;
        dialog.ProcessWindowEvent(init);
        EXPECT_EQ(dialog.TimeoutSeconds(), used);
    }
    EXPECT_EQ(CZelkUpdateSettings::RequestQuery(), L"?lang=en&build=7234");
    theZelkManager.DeleteAll();
}

// Only https servers are asked, and http ones on 127.0.0.0/8; each once.
TEST(CZelkUpdateSettings, OnlySafeServerAddressesAreListed)
{
    EXPECT_THAT(ParseUpdateServers(L"https://a.example/zelk/\r\n"
                                   L"http://127.0.0.5:8080/zelk\n"
                                   L"http://10.0.0.1/zelk/\n"
                                   L"http://localhost/zelk/\n"
                                   L"ftp://a.example/zelk/\n"
                                   L"file:///tmp/zelk/\n"
                                   L"\n"
                                   L"HTTPS://a.example/zelk/\n"
                                   L"https://a.example/zelk/\n"),
                ElementsAre(L"https://a.example/zelk/", L"http://127.0.0.5:8080/zelk/",
                            L"HTTPS://a.example/zelk/"));
}
