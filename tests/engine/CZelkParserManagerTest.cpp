#include "engine/CZelkParserManager.h"

#include "filters/CZelkFilterBase.h"
#include "tests/support/CoreRig.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Two start items and one parsing place; the parse of a waits for the gate.
struct OnePlace
{
    OnePlace()
    {
        rig.AddStart({L"http://a/", L"http://b/"});
        a = rig.Item(L"http://a/")->id;
        b = rig.Item(L"http://b/")->id;
        parsers.SetThreadLimit(1);
        rig.parser.HoldPage(L"http://a/");
    }

    // Submits a and waits until its parse holds the one place.
    bool TakeThePlaceWithA()
    {
        HRESULT hr = S_OK;
        return parsers.SubmitDocument(a, L"http://a/1\n", 65001, hr) ==
                   CZelkParserManager::kSubmitAccepted &&
               rig.parser.entered.Wait(kHangGuardMs);
    }

    CoreRig rig;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    CZelkParserManager& parsers = *rig.core->GetParserManager();
};

} // namespace

// At the parsing limit a document is turned away as busy and its item keeps
// no mark; once a worker is done the same document is taken.
TEST(CZelkParserManager, BusyAnswerChangesNothing)
{
    OnePlace place;
    auto& [rig, a, b, parsers] = place;
    HRESULT hr = E_FAIL;

    EXPECT_EQ(parsers.SubmitDocument(0, L"text", 0, hr), CZelkParserManager::kSubmitRefused);
    EXPECT_EQ(parsers.SubmitDocument(b, L"", 0, hr), CZelkParserManager::kSubmitAccepted);
    EXPECT_EQ(parsers.GetActiveCount(), 0); // nothing to parse: no worker

    ASSERT_TRUE(place.TakeThePlaceWithA());
    EXPECT_EQ(rig.Item(L"http://a/")->parse_pending, 1);
    EXPECT_EQ(parsers.SubmitDocument(b, L"http://b/1\n", 65001, hr),
              CZelkParserManager::kSubmitBusy);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(rig.Item(L"http://b/")->parse_pending, 0);

    rig.parser.gate.Set();
    parsers.WaitForFreeWorker([] { return false; });
    EXPECT_EQ(parsers.SubmitDocument(b, L"http://b/1\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
}

// A stopped worker stays counted until it has reported its item: the limit
// still holds, and waiting for the workers ends only when it is gone. The
// item is reported as done.
TEST(CZelkParserManager, StoppedWorkersStayCountedUntilTheyReport)
{
    OnePlace place;
    auto& [rig, a, b, parsers] = place;
    HRESULT hr = S_OK;

    ASSERT_TRUE(place.TakeThePlaceWithA());
    parsers.StopAll();
    EXPECT_EQ(parsers.GetActiveCount(), 1);
    EXPECT_EQ(parsers.SubmitDocument(b, L"http://b/1\n", 65001, hr),
              CZelkParserManager::kSubmitBusy);
    EXPECT_FALSE(parsers.WaitForWorkersGone(0));

    rig.parser.gate.Set();
    ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
    EXPECT_EQ(parsers.GetActiveCount(), 0);
    const auto item = rig.Item(L"http://a/");
    EXPECT_EQ(item->stat, JS_DONE);
    EXPECT_EQ(item->parse_pending, 0);
    EXPECT_EQ(parsers.SubmitDocument(b, L"http://b/1\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
}

// Pages parse on pool threads made once, never more than the limit, however
// many pages pass; a close waits for the worker still parsing, and the end of
// the core joins the threads.
TEST(CZelkParserManager, ThePoolKeepsToTheLimitAndEndsAtClose)
{
    CoreRig rig;
    CZelkParserManager& parsers = *rig.core->GetParserManager();
    parsers.SetThreadLimit(2);
    for (int k = 0; k < 20; ++k) {
        const std::wstring url = L"http://p" + std::to_wstring(k) + L"/";
        rig.AddStart({url});
        HRESULT hr = S_OK;
        ASSERT_EQ(parsers.SubmitDocument(rig.Item(url)->id, url + L"1\n", 65001, hr),
                  CZelkParserManager::kSubmitAccepted);
        if (k % 5 == 4)
            ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
        else
            parsers.WaitForFreeWorker([] { return false; });
    }
    ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
    EXPECT_GE(parsers.GetPoolThreadCount(), 1u);
    EXPECT_LE(parsers.GetPoolThreadCount(), 2u);

    rig.AddStart({L"http://held/"});
    rig.parser.HoldPage(L"http://held/");
    HRESULT hr = S_OK;
    ASSERT_EQ(parsers.SubmitDocument(rig.Item(L"http://held/")->id, L"http://held/1\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
    ASSERT_TRUE(rig.parser.entered.Wait(kHangGuardMs));
    EXPECT_FALSE(parsers.Close(0));
    EXPECT_EQ(parsers.SubmitDocument(rig.Item(L"http://p0/")->id, L"x", 65001, hr),
              CZelkParserManager::kSubmitRefused);
    rig.parser.gate.Set();
    ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
    rig.EndCore();
}

// Downloads that find the one place taken wait for it; as each worker ends,
// the next waiter gets the place, and none is left waiting.
TEST(CZelkParserManager, EveryWaiterGetsAFreedPlaceInTurn)
{
    OnePlace place;
    auto& [rig, a, b, parsers] = place;
    ASSERT_TRUE(place.TakeThePlaceWithA());

    std::vector<std::future<int>> waiters;
    for (int k = 0; k < 4; ++k) {
        const std::wstring url = L"http://w" + std::to_wstring(k) + L"/";
        rig.AddStart({url});
        const std::uint32_t id = rig.Item(url)->id;
        waiters.push_back(std::async(std::launch::async, [&parsers, id, url] {
            HRESULT code = S_OK;
            int answer;
            while ((answer = parsers.SubmitDocument(id, url + L"1\n", 65001, code)) ==
                   CZelkParserManager::kSubmitBusy)
                parsers.WaitForFreeWorker([] { return false; });
            return answer;
        }));
    }
    rig.parser.gate.Set();
    for (auto& waiter : waiters) {
        ASSERT_EQ(waiter.wait_for(kHangGuard), std::future_status::ready);
        EXPECT_EQ(waiter.get(), CZelkParserManager::kSubmitAccepted);
    }
    ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
    EXPECT_EQ(rig.Item(L"http://w3/")->stat, JS_DONE);
}

// Far more pages than cores may be in work: they all count against the
// limit, but share threads no more than the cores (at least two), and one
// long page holds up none of those behind it.
TEST(CZelkParserManager, PagesBeyondTheCoresShareTheirThreads)
{
    CoreRig rig;
    CZelkParserManager& parsers = *rig.core->GetParserManager();
    parsers.SetThreadLimit(100);
    rig.AddStart({L"http://held/"});
    rig.parser.HoldPage(L"http://held/");
    HRESULT hr = S_OK;
    ASSERT_EQ(parsers.SubmitDocument(rig.Item(L"http://held/")->id, L"http://held/1\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
    ASSERT_TRUE(rig.parser.entered.Wait(kHangGuardMs));
    for (int k = 0; k < 40; ++k) {
        const std::wstring url = L"http://p" + std::to_wstring(k) + L"/";
        rig.AddStart({url});
        ASSERT_EQ(parsers.SubmitDocument(rig.Item(url)->id, url + L"1\n", 65001, hr),
                  CZelkParserManager::kSubmitAccepted);
    }
    EXPECT_GE(parsers.GetActiveCount(), 1);
    EXPECT_LE(parsers.GetPoolThreadCount(),
              std::max<std::size_t>(2, std::thread::hardware_concurrency()));
    // Every page but the held one is parsed while it still is: with the
    // limit at two, a place frees only once no other is left.
    parsers.SetThreadLimit(2);
    auto othersDone =
        std::async(std::launch::async, [&parsers] { parsers.WaitForFreeWorker([] { return false; }); });
    EXPECT_EQ(othersDone.wait_for(kHangGuard), std::future_status::ready);
    EXPECT_EQ(parsers.GetActiveCount(), 1);
    rig.parser.gate.Set();
    ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
}

// A worker counts until it has filed its item: nothing that reads the count
// (the end of a run, a pause's end) can find the parse over while its counts
// are not yet in the queue. The filing empties the queue, so the window is
// told of it from inside the report.
TEST(CZelkParserManager, AWorkerStaysCountedUntilItsItemIsFiled)
{
    CoreRig rig;
    rig.AddStart({L"http://a/"});
    CZelkParserManager& parsers = *rig.core->GetParserManager();
    std::mutex lock;
    std::vector<int> countsWhileFiling;
    rig.notes.onReflect = [&] {
        std::scoped_lock guard(lock);
        countsWhileFiling.push_back(parsers.GetActiveCount());
    };
    HRESULT hr = S_OK;
    // A link to itself: counted, not added, so the queue holds no other work.
    ASSERT_EQ(parsers.SubmitDocument(rig.Item(L"http://a/")->id, L"http://a/\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
    ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
    EXPECT_EQ(rig.Item(L"http://a/")->i_lnk, 1);
    std::scoped_lock guard(lock);
    EXPECT_EQ(countsWhileFiling, std::vector<int>{1});
}

// The page's language is noted on its item before the parse; the program's
// own search pages are taken as they are.
TEST(CZelkParserManager, NotesThePageLanguage)
{
    struct Case
    {
        std::wstring url;
        std::wstring page;
        std::wstring language;
    };
    const Case cases[] = {
        {L"http://de/", L"<html lang=\"de-AT\"><body>Hallo</body></html>", L"de-at"},
        {L"http://none/", L"<p>no language named</p>", L"--"},
        {L"search://engine/?s=x", L"<html lang=\"fr\"><body>x</body></html>", L""},
    };
    CoreRig rig;
    CZelkParserManager& parsers = *rig.core->GetParserManager();
    for (const Case& c : cases) {
        rig.AddStart({c.url});
        HRESULT hr = S_OK;
        EXPECT_EQ(parsers.SubmitDocument(rig.Item(c.url)->id, std::wstring(c.page), 65001, hr),
                  CZelkParserManager::kSubmitAccepted);
        ASSERT_TRUE(parsers.WaitForWorkersGone(kHangGuardMs));
        EXPECT_EQ(rig.Item(c.url)->lang, c.language) << c.url;
    }
}

namespace {

class RefusingFilter : public CZelkFilterBase
{
public:
    RefusingFilter() : CZelkFilterBase(L"Refusing") {}
    ~RefusingFilter() override = default;
    bool CheckDocument(const std::wstring& /*document*/, const ZK_JOB& /*job*/,
                       bool& /*addResults*/, bool& /*addLinks*/) override
    {
        ++asked;
        return false;
    }
    std::atomic<int> asked{0};
};

} // namespace

// A document filter that ends the document: no parser sees it, and the item
// is still filed, so the run ends.
TEST(CZelkParserManager, DocumentFilterEndsTheDocument)
{
    CoreRig rig;
    RefusingFilter filter;
    rig.core->AddFilter(&filter);
    rig.AddPage(L"http://a/", {L"http://b/"});
    rig.AddStart({L"http://a/"});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));
    rig.EndCore();
    EXPECT_EQ(filter.asked, 1);
    EXPECT_EQ(rig.script.Started(), std::vector<std::wstring>{L"http://a/"});
    EXPECT_EQ(rig.Item(L"http://a/")->stat, JS_DONE);
}

// A page whose text cannot be read, or whose parse runs out of memory, fails
// with the out-of-memory code; the other pages are parsed and the run ends.
TEST(CZelkParserManager, APageOutOfMemoryFailsAloneAndTheRunGoesOn)
{
    struct Case
    {
        const char* name;
        bool decodeFails;
    };
    for (const Case c : {Case{"decoding", true}, Case{"parsing", false}}) {
        CoreRig rig;
        rig.AddPage(L"http://a/", {L"http://b/", L"http://c/"});
        if (c.decodeFails)
            rig.script.Add(L"http://b/", {TransportScript::UndecodablePage({L"http://d/"})});
        else
            rig.AddPage(L"http://b/", {L"http://d/"});
        rig.parser.ExhaustMemoryOn(c.decodeFails ? L"" : L"http://b/");
        rig.AddPage(L"http://c/", {L"http://e/"});
        rig.AddPage(L"http://e/", {});
        rig.AddStart({L"http://a/"});
        rig.Run();
        ASSERT_TRUE(rig.notes.WaitForNotifications(1)) << c.name;
        rig.EndCore();
        const auto failed = rig.Item(L"http://b/");
        ASSERT_TRUE(failed) << c.name;
        EXPECT_EQ(failed->stat, JS_FAILED) << c.name;
        EXPECT_EQ(failed->err, E_OUTOFMEMORY) << c.name;
        EXPECT_FALSE(rig.Item(L"http://d/")) << c.name;
        ASSERT_TRUE(rig.Item(L"http://e/")) << c.name;
        EXPECT_EQ(rig.Item(L"http://e/")->stat, JS_DONE) << c.name;
    }
}
