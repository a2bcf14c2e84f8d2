#include "engine/CZelkMainCore.h"

#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkStatus.h"
#include "engine/DownloadErrors.h"
#include "foundation/DomainHash.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/CoreRig.h"
#include "tests/support/HangGuard.h"
#include "tests/support/OneFieldStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::wstring>;
using Outcome = TransportScript::Outcome;

constexpr std::uint32_t kPaused = 523;
constexpr std::uint32_t kFinished = 525;
constexpr std::uint32_t kLimitEnded = 526;

std::vector<std::uint32_t> PopupTexts(const NotifyRecorder& notes)
{
    std::vector<std::uint32_t> texts;
    for (const auto& n : notes.Notifications())
        texts.push_back(n.textId);
    return texts;
}

} // namespace

// A small site, crawled one download at a time: pages start in the order
// their links entered the queue (d, found on the first page, before e, found
// later on c), a link found twice is fetched once, and the end of the run is
// reported once, as finished. b, the first link, may start before the first
// page's other links are in; it is held until they are, so c cannot run
// ahead of d.
TEST(CZelkMainCore, CrawlsASiteFirstComeFirstServedAndEndsOnce)
{
    CoreRig rig(1);
    rig.AddPage(L"http://a/", {L"http://b/", L"http://c/", L"http://d/"});
    rig.script.Add(L"http://b/",
                   {TransportScript::Hold(), TransportScript::Page({L"http://a/", L"http://c/"})});
    rig.AddPage(L"http://c/", {L"http://e/", L"http://b/"});
    rig.AddPage(L"http://e/", {L"http://a/"});
    rig.parser.WatchPage(L"http://a/");
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.script.WaitForHeld(1));
    ASSERT_TRUE(rig.parser.parsed.Wait(kHangGuardMs));
    rig.script.ReleaseHeld();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_STOPPED);
    rig.EndCore(); // nothing may come after the end
    EXPECT_EQ(rig.script.Started(),
              (Strings{L"http://a/", L"http://b/", L"http://c/", L"http://d/", L"http://e/"}));
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
    const auto popup = rig.notes.Notifications().front();
    EXPECT_EQ(popup.titleId, 524u);
    EXPECT_EQ(popup.title, L"Project status");
    EXPECT_EQ(popup.text, L"No more active jobs in queue.\r\nProject was been finished.");
    EXPECT_EQ(popup.durationMs, 5000u);
    EXPECT_EQ(rig.queue.GetCount(), 5);
    EXPECT_EQ(rig.queue.GetWaitingCount(), 0);
    const auto c = rig.Item(L"http://c/");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->stat, JS_DONE);
    EXPECT_EQ(c->i_lnk, 2); // the parse's counts were stored
    EXPECT_EQ(c->i_ulnk, 1);
}

// Ten pages, three slots: never more than three downloads at once, and each
// wave starts with the oldest waiting items.
TEST(CZelkMainCore, KeepsWithinTheJobLimitInOrderOfEntry)
{
    CoreRig rig(3);
    const Strings urls = rig.AddHeldStarts(L"http://site/", 10);
    rig.Run();
    for (std::size_t released = 0; released < urls.size();) {
        const std::size_t wave = std::min<std::size_t>(released + 3, urls.size());
        ASSERT_TRUE(rig.script.WaitForHeld(wave));
        // All allowed slots hold a download: nothing more can have started.
        EXPECT_EQ(rig.script.Started().size(), wave);
        rig.script.ReleaseHeld();
        released = wave;
    }
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(rig.script.Started(), urls);
    EXPECT_EQ(rig.script.MostAtOnce(), 3);
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
}

// With "DLAttempts" 2 a timing-out page is tried three times and then fails
// with its code; the run still ends.
TEST(CZelkMainCore, RetriesUpToTheAttemptsThenFailsWithTheCode)
{
    CoreRig rig(1);
    theAppSettings.SetNumber(L"DLAttempts", 2);
    rig.script.Add(L"http://slow/", {TransportScript::Failure(INET_E_CONNECTION_TIMEOUT)});
    rig.AddStart({L"http://slow/"});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(rig.script.Started(), (Strings{L"http://slow/", L"http://slow/", L"http://slow/"}));
    const auto item = rig.Item(L"http://slow/");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->stat, JS_FAILED);
    EXPECT_EQ(item->err, INET_E_CONNECTION_TIMEOUT);
    EXPECT_EQ(item->retr, 3);
    int waiting, all, skipped, bad;
    rig.queue.GetCounters(waiting, all, skipped, bad);
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
}

// What one failed download does to its item, by code, attempts made and
// whether the run was stopped.
TEST(CZelkMainCore, FilesAFailedDownloadByItsCode)
{
    const struct
    {
        const char* name;
        HRESULT code;
        int attempts;   // "DLAttempts"
        int retriesBefore;
        bool stopped;
        int stat, retriesAfter;
        HRESULT err;
    } cases[] = {
        {"time-out within the attempts waits again", INET_E_CONNECTION_TIMEOUT, 2, 1, false,
         JS_WAITING, 2, 0},
        {"time-out past the attempts fails", INET_E_CONNECTION_TIMEOUT, 2, 2, false, JS_FAILED,
         3, INET_E_CONNECTION_TIMEOUT},
        {"abort is retried", E_ABORT, 1, 0, false, JS_WAITING, 1, 0},
        {"host not found fails at once, counted", INET_E_RESOURCE_NOT_FOUND, 5, 0, false,
         JS_FAILED, 1, INET_E_RESOURCE_NOT_FOUND},
        {"no session fails at once, counted", INET_E_NO_SESSION, 5, 0, false, JS_FAILED, 1,
         INET_E_NO_SESSION},
        {"bad address fails at once, not counted", INET_E_INVALID_URL, 5, 0, false, JS_FAILED, 0,
         INET_E_INVALID_URL},
        {"refused content type fails", ZK_E_MIME_NOT_ALLOWED, 5, 0, false, JS_FAILED, 0,
         ZK_E_MIME_NOT_ALLOWED},
        {"stopped: waits again whatever the code", INET_E_INVALID_URL, 0, 4, true, JS_WAITING, 4,
         0},
        {"stopped: a retried code is not counted", INET_E_CONNECTION_TIMEOUT, 0, 0, true,
         JS_WAITING, 0, 0},
    };
    for (const auto& c : cases) {
        CoreRig rig(1);
        theAppSettings.SetNumber(L"DLAttempts", c.attempts);
        auto item = std::make_unique<ZK_JOB>();
        item->url = L"http://x/";
        item->retr = c.retriesBefore;
        const std::uint32_t id = rig.queue.AddItem(item, JS_WAITING);
        std::unique_ptr<ZK_JOB> taken;
        ASSERT_EQ(rig.queue.GetNextAvailableItem(taken), id) << c.name;
        if (c.stopped)
            rig.core->StopProcess();
        rig.core->OnDownloadError(id, L"", c.code, L"text/x-test");
        const auto after = rig.Item(L"http://x/");
        ASSERT_TRUE(after) << c.name;
        EXPECT_EQ(after->stat, c.stat) << c.name;
        EXPECT_EQ(after->err, c.err) << c.name;
        EXPECT_EQ(after->retr, c.retriesAfter) << c.name;
        EXPECT_EQ(after->mime, L"text/x-test") << c.name;
        EXPECT_EQ(rig.queue.GetWaitingCount(), c.stat == JS_WAITING ? 1 : 0) << c.name;
    }
}

// Pause: the running downloads finish, none starts, and the run stops with
// the paused text once nothing is active.
TEST(CZelkMainCore, PauseLetsActiveJobsFinishAndStartsNone)
{
    CoreRig rig(2);
    for (const wchar_t* url : {L"http://p/1", L"http://p/2", L"http://p/3", L"http://p/4"}) {
        rig.script.Add(url, {TransportScript::Hold(), TransportScript::Page({L"http://p/new"})});
        rig.AddStart({url});
    }
    rig.Run();
    ASSERT_TRUE(rig.script.WaitForHeld(2));
    rig.Pause();
    rig.script.ReleaseHeld();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kPaused});
    EXPECT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_STOPPED);
    EXPECT_EQ(rig.script.Started(), (Strings{L"http://p/1", L"http://p/2"}));
    EXPECT_EQ(rig.Item(L"http://p/1")->stat, JS_DONE);
    EXPECT_EQ(rig.Item(L"http://p/2")->stat, JS_DONE);
    EXPECT_EQ(rig.Item(L"http://p/3")->stat, JS_WAITING);
    EXPECT_TRUE(rig.Item(L"http://p/new")); // the finished parses still added their link
}

// Stop aborts every download; the items wait again untouched, every slot is
// free, and a new run takes them up where they were.
TEST(CZelkMainCore, StopAbortsAllAndLeavesEverySlotFree)
{
    CoreRig rig(3);
    const Strings urls = rig.AddHeldStarts(L"http://s/", 5);
    rig.Run();
    ASSERT_TRUE(rig.script.WaitForHeld(3));
    rig.Stop();
    ASSERT_TRUE(rig.script.WaitForCompleted(3));
    CZelkDownloadManager& downloads = *rig.core->GetDownloadManager();
    EXPECT_EQ(downloads.GetFreeSlotCount(), CZelkDownloadManager::kSlotCount);
    EXPECT_EQ(downloads.GetBusyCount(), 0);
    EXPECT_TRUE(rig.core->CanExit());
    for (const std::wstring& url : urls) {
        const auto item = rig.Item(url);
        EXPECT_EQ(item->stat, JS_WAITING);
        EXPECT_EQ(item->err, 0);
        EXPECT_EQ(item->retr, 0);
    }
    EXPECT_EQ(rig.queue.GetWaitingCount(), 5);
    EXPECT_TRUE(rig.notes.Notifications().empty()); // stopped by the user: no popup

    for (const std::wstring& url : urls)
        rig.AddPage(url, {});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
    EXPECT_EQ(rig.script.Started().size(), 8u);
}

// The last download ends while a parse is still under way: the run goes on
// with the links that parse finds and ends after it, once.
TEST(CZelkMainCore, EndsOnlyAfterTheLastParse)
{
    CoreRig rig(1);
    rig.AddPage(L"http://a/", {L"http://b/"});
    rig.parser.HoldPage(L"http://a/");
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.parser.entered.Wait(kHangGuardMs));
    ASSERT_TRUE(rig.script.WaitForCompleted(1));
    EXPECT_TRUE(rig.notes.Notifications().empty());
    rig.parser.gate.Set();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();
    EXPECT_EQ(rig.script.Started(), (Strings{L"http://a/", L"http://b/"}));
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
}

// "ProcessedLimit" 3: exactly three items are started, then the run ends
// with the limit's text.
TEST(CZelkMainCore, ProcessedLimitStartsExactlyThatManyAndSaysSo)
{
    CoreRig rig(2);
    theProjectSettings.SetNumber(L"ProcessedLimit", 3);
    rig.AddPage(L"http://a/", {L"http://b/", L"http://c/", L"http://d/", L"http://e/"});
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();
    EXPECT_EQ(rig.script.Started(), (Strings{L"http://a/", L"http://b/", L"http://c/"}));
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kLimitEnded});
    EXPECT_EQ(rig.notes.Notifications().front().text,
              L"Project was been stopped due to active jobs limitation");
}

// A negative limit is no limit.
TEST(CZelkMainCore, NegativeProcessedLimitIsNoLimit)
{
    CoreRig rig(1);
    theProjectSettings.SetNumber(L"ProcessedLimit", -1);
    rig.AddPage(L"http://a/", {L"http://b/"});
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(rig.script.Started().size(), 2u);
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
}

// A slot that cannot start gives its item back and frees itself; the item
// is taken up again and the run ends.
TEST(CZelkMainCore, AFailedSlotStartDoesNotHangTheRun)
{
    CoreRig rig(1);
    rig.AddPage(L"http://a/", {L"http://b/"});
    rig.script.FailStarts(L"http://b/", 2);
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(rig.script.Started(), (Strings{L"http://a/", L"http://b/"}));
    EXPECT_EQ(rig.Item(L"http://b/")->stat, JS_DONE);
    EXPECT_EQ(rig.Item(L"http://b/")->retr, 0); // not a download attempt
    EXPECT_EQ(rig.core->GetDownloadManager()->GetFreeSlotCount(),
              CZelkDownloadManager::kSlotCount);
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
}

// A redirect files the old item as redirected and goes on under a new item;
// a redirect to a URL the queue holds is cancelled and adds nothing.
TEST(CZelkMainCore, RedirectsContinueAsNewItems)
{
    CoreRig rig(1);
    rig.AddPage(L"http://a/", {L"http://loop/"});
    rig.script.Add(L"http://start/", {TransportScript::Redirect(L"http://a/")});
    rig.script.Add(L"http://loop/", {TransportScript::Redirect(L"http://start/")});
    rig.AddStart({L"http://start/"});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    EXPECT_EQ(rig.script.Started(), (Strings{L"http://start/", L"http://loop/"}));
    const auto start = rig.Item(L"http://start/");
    EXPECT_EQ(start->stat, JS_DONE);
    EXPECT_EQ(start->err, ZK_S_REDIRECTED);
    const auto a = rig.Item(L"http://a/");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->stat, JS_DONE);
    EXPECT_EQ(a->i_ulnk, 1);
    EXPECT_EQ(a->dom_id, GetDomainHash(L"http://a/", 0)) << "filed under its own host";
    EXPECT_EQ(rig.Item(L"http://loop/")->err, ZK_S_REDIRECTED);
    EXPECT_EQ(rig.queue.GetCount(), 3); // no second item for the loop's target
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{kFinished});
}

// "MaxThreads" outside 1 to 50 becomes 1, written back and saved; the
// parsing limit follows it unless a custom one above 0 is set.
TEST(CZelkMainCore, ThreadLimitsRepairMaxThreads)
{
    const struct
    {
        int maxThreads;
        bool custom;
        int customLimit;
        int slots, parsing;
        bool saved;
    } cases[] = {
        {0, false, 0, 1, 2, true},   {51, false, 0, 1, 2, true},   {-4, false, 0, 1, 2, true},
        {1, false, 0, 1, 2, false},  {50, false, 0, 50, 100, false}, {4, true, 0, 4, 8, false},
        {4, true, 7, 4, 7, false},   {4, false, 7, 4, 8, false},   {60, true, 300, 1, 300, true},
    };
    for (const auto& c : cases) {
        CoreRig rig(c.maxThreads);
        theAppSettings.SetBool(L"CustomPTLimit", c.custom);
        theAppSettings.SetNumber(L"NumParsingThreads", c.customLimit);
        rig.core->ApplyThreadLimits();
        const std::string name = "MaxThreads " + std::to_string(c.maxThreads);
        EXPECT_EQ(rig.core->GetDownloadManager()->GetThreadLimit(), c.slots) << name;
        EXPECT_EQ(rig.core->GetParserManager()->GetThreadLimit(), c.parsing) << name;
        EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), c.saved ? 1 : c.maxThreads) << name;
        EXPECT_EQ(rig.notes.saveAppSettings, c.saved ? 1 : 0) << name;
    }
}

// Run, pause and stop of scripts go to the main window, and only when one is set.
TEST(CZelkMainCore, ScriptCommandsReachTheMainWindow)
{
    CoreRig rig;
    rig.core->DoCommand(CZelkMainCore::kCommandPause);
    rig.core->SetMainWindow(false);
    rig.core->DoCommand(CZelkMainCore::kCommandStop);
    EXPECT_EQ(rig.notes.RunCommands(), std::vector<std::uint32_t>{CZelkMainCore::kCommandPause});
}

// A required web-form login not yet done opens the login window instead of
// starting downloads; once done the run downloads; Pause and Stop each make
// the next run ask again. The mark is the session's, never the project's.
TEST(CZelkMainCore, StartWaitsForTheWebLogin)
{
    CoreRig rig;
    for (const wchar_t* key : {L"UseUrl", L"AuthorizationRequired", L"AuthWebForm"})
        theProjectSettings.SetBool(key, true);
    theProjectSettings.SetBool(L"IsWebAuthorized", true); // as an old project file says
    rig.AddStart({L"http://a/"});
    EXPECT_TRUE(rig.core->StartProcess());
    EXPECT_EQ(rig.notes.openWebLogin, 1);
    for (const bool pause : {true, false}) {
        theTransientSettings.SetBool(L"IsWebAuthorized", true);
        EXPECT_TRUE(pause ? rig.core->PauseProcess() : rig.core->StopProcess());
        EXPECT_FALSE(theTransientSettings.GetBool(L"IsWebAuthorized"));
        EXPECT_TRUE(rig.core->StartProcess());
        EXPECT_EQ(rig.notes.openWebLogin, pause ? 2 : 3);
    }
    EXPECT_TRUE(rig.script.Started().empty());
    theTransientSettings.SetBool(L"IsWebAuthorized", true);
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1)) << "the run ends";
    EXPECT_EQ(rig.notes.openWebLogin, 3);
    rig.EndCore();
    EXPECT_EQ(rig.script.Started(), std::vector<std::wstring>{L"http://a/"});
    theTransientSettings.SetBool(L"IsWebAuthorized", false);
}

// "ResultsLimit" 3 on a site of fifty pages, and no main window: the core
// stops the run at the third result, as the Stop command would, and posts
// the popup. Pages past the third are held, so how far the run gets before
// the stop does not hang on the machine's speed.
TEST(CZelkMainCore, TheResultsLimitStopsTheRunWithoutAnyWindow)
{
    CoreRig rig(1);
    rig.core->SetMainWindow(false);
    theProjectSettings.SetBool(L"UseResultsLimit", true);
    theProjectSettings.SetNumber(L"ResultsLimit", 3);
    TheDebugMonitor().ResetResultsCount();
    TheBandwidthLimit().SetLimit(4096, 1000);
    OneFieldStore store;
    rig.parser.SetResults(store.store.get());
    Strings pages;
    for (int i = 0; i < 50; ++i) {
        pages.push_back(L"http://r/" + std::to_wstring(i));
        if (i < 3)
            rig.AddPage(pages.back(), {L"http://r/"});
        else
            rig.script.Add(pages.back(), {TransportScript::Hold(), TransportScript::Page()});
    }
    rig.AddPage(L"http://r/", pages);
    rig.AddStart({L"http://r/"});

    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();
    EXPECT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_STOPPED);
    EXPECT_EQ(PopupTexts(rig.notes), std::vector<std::uint32_t>{472});
    EXPECT_EQ(rig.notes.Notifications().front().text,
              L"Project was been stopped due result limitation");
    EXPECT_EQ(TheBandwidthLimit().GetLimit(), 0u);
    // The root and the first pages give at most four results; the held
    // download was cut short by the stop and none after it started.
    EXPECT_GE(store->GetRowCount(), 3);
    EXPECT_LE(store->GetRowCount(), 4);
    EXPECT_LE(rig.script.Started().size(), 5u);
    // Downloads cut short by the stop and the end left the monitor too.
    EXPECT_EQ(TheDebugMonitor().GetActiveDownloads(), 0);
    EXPECT_EQ(TheDebugMonitor().GetActiveParses(), 0);
}

// A run started while a worker of the last one still parses applies the
// project's variables to the parsers only once that worker is gone.
TEST(CZelkMainCore, ParsersAreReappliedOnlyAfterTheLastWorkerIsGone)
{
    CoreRig rig(1);
    rig.parser.HoldPage(L"http://a/");
    rig.AddPage(L"http://a/", {L"http://b/"});
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.parser.entered.Wait(kHangGuardMs));
    ASSERT_TRUE(rig.parser.applied.Wait(kHangGuardMs)); // the run's own start
    rig.parser.applied.Reset();

    rig.core->ApplySettingsAsync(true);
    // Not before the parse ends; a short look, only to give a wrong order
    // the chance to show.
    EXPECT_FALSE(rig.parser.applied.Wait(300));
    rig.parser.gate.Set();
    ASSERT_TRUE(rig.parser.applied.Wait(kHangGuardMs));
    EXPECT_FALSE(rig.parser.appliedDuringParse);
    rig.EndCore();
}

// A hold keeps new downloads from starting without touching the run state:
// the run that drains meanwhile neither stops nor ends, and the reload after
// the hold goes on with the waiting items.
TEST(CZelkMainCore, AHoldStartsNothingAndKeepsTheRunGoing)
{
    CoreRig rig(1);
    const Strings urls = rig.AddHeldStarts(L"http://h/", 3);
    rig.Run();
    ASSERT_TRUE(rig.script.WaitForHeld(1));
    rig.core->HoldNewJobs(true);
    rig.script.ReleaseHeld();
    ASSERT_TRUE(rig.script.WaitForCompleted(1));
    EXPECT_TRUE(rig.core->ReloadDownloadQueue());
    EXPECT_EQ(rig.script.Started(), Strings{urls[0]});
    EXPECT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_RUNNING);
    EXPECT_TRUE(rig.notes.Notifications().empty());

    rig.core->HoldNewJobs(false);
    rig.core->InitiateReloadQueue();
    ASSERT_TRUE(rig.script.WaitForStarted(2));
    EXPECT_EQ(rig.script.Started()[1], urls[1]);
    rig.Stop();
}

namespace {

// A document filter that counts its settings reloads and signals each.
class ReloadCountingFilter : public CZelkFilterBase
{
public:
    void LoadSettings() override
    {
        ++loads;
        loaded.Set();
    }
    std::atomic<int> loads{0};
    platform::Event loaded;

protected:
    ~ReloadCountingFilter() override = default;
};

// A parser that counts the variable steps it is asked to run.
class VariablesCountingParser : public LinkListParser
{
public:
    void ApplyVariables() override { ++applied; }
    std::atomic<int> applied{0};
};

std::wstring DomainListEntry(const std::wstring& host)
{
    const auto key = static_cast<std::int32_t>(GetDomainHash(L"http://" + host + L"/", 0));
    return host + L"\t64\t0\t" + std::to_wstring(key);
}

} // namespace

// The settings a run starts with reach the download manager: the idle
// time-out and the document size limit in kilobytes, or none.
TEST(CZelkMainCore, AppliedSettingsGiveTheDownloadLimits)
{
    const struct
    {
        int timeout;
        bool useSizeLimit;
        int sizeKb;
        std::uint32_t seconds, bytes;
    } cases[] = {
        {45, false, 100, 45, 0},
        {45, true, 100, 45, 102400},
        {0, true, 0, 0, 0},
        {-3, true, -5, 0, 0},
        {30, true, 5000000, 30, 0xFFFFFFFFu}, // beyond 32 bits: as large as can be
    };
    for (const auto& c : cases) {
        CoreRig rig(1);
        theAppSettings.SetNumber(L"DLTimeout", c.timeout);
        theAppSettings.SetBool(L"UseDocumentSizeLimit", c.useSizeLimit);
        theAppSettings.SetNumber(L"MaxScanDocumentSize", c.sizeKb);
        rig.core->ApplyProjectSettings(false);
        const std::string name = std::to_string(c.timeout) + "s, " + std::to_string(c.sizeKb) + "KB";
        EXPECT_EQ(rig.core->GetDownloadManager()->GetTimeout(), c.seconds) << name;
        EXPECT_EQ(rig.core->GetDownloadManager()->GetDocumentSizeLimit(), c.bytes) << name;
    }
}

// Whether the parsers and document filters reload with the settings is the
// poster's decision, carried by the event, whatever the run state is when
// the core's thread comes to it.
TEST(CZelkMainCore, TheSettingsEventCarriesTheCallersDecision)
{
    std::unique_ptr<ReloadCountingFilter, ZelkRelease> filter(new ReloadCountingFilter);
    VariablesCountingParser parser;
    CoreRig rig(1);
    rig.core->AddFilter(filter.get());
    rig.core->AddParser(&parser);

    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    rig.core->ApplySettingsAsync(false);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    rig.core->ApplySettingsAsync(true);
    ASSERT_TRUE(filter->loaded.Wait(kHangGuardMs));
    rig.EndCore();
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    EXPECT_EQ(filter->loads, 1);
    EXPECT_EQ(parser.applied, 1);
}

// The ignore and block list events apply the lists to the waiting items on
// the core's thread: an ignored host's items are skipped, a blocked host's
// are removed.
TEST(CZelkMainCore, ListEventsApplyTheDomainListsToWaitingItems)
{
    std::unique_ptr<ReloadCountingFilter, ZelkRelease> barrier(new ReloadCountingFilter);
    CoreRig rig(1);
    rig.core->AddFilter(barrier.get());
    rig.AddStart({L"http://a.test/1", L"http://b.test/1", L"http://c.test/1"});
    theProjectSettings.SetString(L"IgnoreDomains", DomainListEntry(L"b.test"));
    theProjectSettings.SetString(L"BlockDomains", DomainListEntry(L"c.test"));
    rig.queue.ReloadFilters();

    rig.core->ApplyIgnoreListAsync();
    rig.core->ApplyBlockListAsync();
    rig.core->ApplySettingsAsync(true); // handled after both
    ASSERT_TRUE(barrier->loaded.Wait(kHangGuardMs));
    rig.EndCore();

    EXPECT_EQ(rig.Item(L"http://a.test/1")->stat, JS_WAITING);
    const auto ignored = rig.Item(L"http://b.test/1");
    ASSERT_TRUE(ignored);
    EXPECT_TRUE(ignored->IsSkipped());
    EXPECT_FALSE(rig.Item(L"http://c.test/1"));
    EXPECT_EQ(rig.queue.GetWaitingCount(), 1);
}

// A parse that outlives the exit wait: the end gives up at its bound, reports
// an unclean end, and the worker's manager waits for it until the core goes.
TEST(CZelkMainCore, TheExitWaitEndsAtItsBoundWhenAParseOutlivesIt)
{
    CoreRig rig(1);
    rig.parser.HoldPage(L"http://a/");
    rig.AddPage(L"http://a/", {L"http://b/"});
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.parser.entered.Wait(kHangGuardMs));
    // Far below the guard, so only the bound can end the wait in time.
    rig.core->SetExitWait(200);
    auto ended = std::async(std::launch::async, [&rig] { return rig.core->Exiting(); });
    ASSERT_EQ(ended.wait_for(kHangGuard), std::future_status::ready);
    EXPECT_FALSE(ended.get());
    EXPECT_FALSE(rig.core->GetParserManager());
    EXPECT_FALSE(rig.parser.gate.Wait(0)) << "the parse still runs";
    rig.EndCore(); // opens the gate; the core's end waits for the worker
}
