/*
 * Tests CLowTransportIMoniker against a loopback HTTP server, with OwnerRecorder as the owner that
 * receives its notifications. In these tests code 0 ends a download whose data can be read back,
 * code 2 ends one that failed, was refused or was aborted, and code 1 asks the owner about a
 * redirect, a nonzero answer refusing it. The fixture creates an owned transport in SetUp and, in
 * TearDown, releases it with an event and waits for that event. Each download points the transport
 * at its owner, starts, and waits for the owner's end event, which has to be rearmed before every
 * start.
 */
#include "engine/CLowTransportIMoniker.h"
#include "engine/CZelkTransportBase.h"
#include "engine/DOWNLOAD_REQUEST.h"
#include "engine/DownloadErrors.h"
#include "foundation/TextCodec.h"
#include "platform/Waitable.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;
using platform::Event;

namespace {

// The slot side of a low transport: records what it is told and answers the
// redirect questions.
class OwnerRecorder final : public CZelkTransportBase
{
public:
    // allowedRedirects is the number of redirect questions answered 0 before every later one is
    // answered 1.
    explicit OwnerRecorder(int allowedRedirects = 1000)
        : CZelkTransportBase(L"recorder"), m_allowedRedirects(allowedRedirects)
    {
    }
    ~OwnerRecorder() override = default;

    // Code 1 is a question: the answers are 0 while the count stays within the budget, then 1.
    // With a budget of 0, the first question is refused. Any other code is an end and sets
    // m_ended; a question returns before reaching it.
    int OnLowTransportNotify(int code) override
    {
        {
            std::scoped_lock lock(m_lock);
            m_codes.push_back(code);
            if (code == 1)
                return ++m_questions > m_allowedRedirects ? 1 : 0;
        }
        // Last: the waiting test may destroy this recorder at once.
        m_ended.Set();
        return 0;
    }
    // Copied under the lock, because notifications arrive while the test reads.
    std::vector<int> Codes()
    {
        std::scoped_lock lock(m_lock);
        return m_codes;
    }
    bool WaitEnded(std::uint32_t ms) { return m_ended.Wait(ms); }
    // The event is manual-reset, so it stays set after one end until Rearm clears it.
    void Rearm() { m_ended.Reset(); }

    // Fixed answers for the slot interface; none of the tests here calls them.
    HRESULT Start(const ZK_JOB*) override { return E_FAIL; }
    HRESULT Abort() override { return E_FAIL; }
    HRESULT GetError(std::wstring&, std::wstring&) override { return S_OK; }
    void ReleaseWith(platform::Event*) override {}

private:
    std::mutex m_lock;
    std::vector<int> m_codes;
    int m_questions = 0;
    const int m_allowedRedirects;
    // Manual reset, so an end signalled before the test starts waiting is not lost.
    Event m_ended{Event::ResetMode::Manual};
};

class LowTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_transport = CLowTransportIMoniker::CreateOwned();
        ASSERT_NE(m_transport, nullptr);
    }
    // Waiting for the release event ensures the transport has ended before the next test makes a
    // new one.
    void TearDown() override
    {
        Event gone(Event::ResetMode::Manual);
        m_transport->ReleaseWith(&gone);
        EXPECT_TRUE(gone.Wait(kHangGuardMs));
    }

    // Starts path and waits for the end notification.
    void Fetch(OwnerRecorder& owner, const std::string& path, DOWNLOAD_REQUEST request = {})
    {
        // Rearmed before the start, so an end left over from an earlier download cannot satisfy
        // this wait.
        owner.Rearm();
        m_transport->SetOwner(&owner);
        // Only the URL is overwritten; limits and flags come from the caller's request.
        request.url = FromUtf8(m_server.Url(path));
        ASSERT_EQ(m_transport->StartDownload(&request), S_OK);
        ASSERT_TRUE(owner.WaitEnded(kHangGuardMs));
    }

    // Starts path of server and returns, the request under way, what was asked.
    DOWNLOAD_REQUEST StartHeld(OwnerRecorder& owner, const LoopbackServer& server,
                               const std::string& path)
    {
        // Returns once the server has seen the request, so the download is known to be running;
        // the request is returned so the caller can start it again while the first is still under
        // way.
        m_transport->SetOwner(&owner);
        DOWNLOAD_REQUEST request;
        request.url = FromUtf8(server.Url(path));
        EXPECT_EQ(m_transport->StartDownload(&request), S_OK);
        EXPECT_TRUE(server.WaitForRequests(1, kHangGuard));
        return request;
    }

    LoopbackServer m_server;
    CLowTransportIMoniker* m_transport = nullptr;
};

TEST_F(LowTransportTest, EndsAreToldToTheOwnerAndResultsReadBack)
{
    m_server.SetPage("/ok", "page");
    m_server.SetReply("/no", HttpReply{403, {}, "forbidden"});
    OwnerRecorder owner;

    Fetch(owner, "/ok");
    EXPECT_EQ(owner.Codes(), std::vector<int>{0});
    EXPECT_EQ(m_transport->GetResultCode(), S_OK);
    std::wstring text;
    m_transport->GetInfo(CZelkLowTransportBase::kInfoResponseHeaders, text);
    // rfind with position 0 tests that the headers begin with the status line.
    EXPECT_EQ(text.rfind(L"HTTP/1.1 200", 0), 0u);
    m_transport->GetInfo(CZelkLowTransportBase::kInfoCurrentUrl, text);
    EXPECT_EQ(text, FromUtf8(m_server.Url("/ok")));
    EXPECT_EQ(m_transport->GetData(), "page");
    // Reading the data takes it from the transport, so a second read is empty.
    EXPECT_EQ(m_transport->GetData(), "") << "handed over, not copied";

    Fetch(owner, "/no");
    EXPECT_EQ(owner.Codes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_transport->GetResultCode(), INET_E_SECURITY_PROBLEM);
}

// The chain has seven redirects. With no followSilently, the owner is asked about the first five
// only, and the download still reaches /end. With followSilently, no question is asked at all.
TEST_F(LowTransportTest, RedirectsAreAskedWhileTheBudgetLasts)
{
    m_server.SetPage("/end", "end");
    m_server.SetRedirectChain("/r", 302, 7, "/end", LoopbackServer::LocationForm::AbsolutePath);
    const struct
    {
        const char* name;
        bool silently;
        std::vector<int> codes;
    } cases[] = {
        {"budget of five", false, {1, 1, 1, 1, 1, 0}},
        {"follow silently", true, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRecorder owner;
        DOWNLOAD_REQUEST request;
        request.followSilently = c.silently;
        Fetch(owner, "/r", request);
        EXPECT_EQ(owner.Codes(), c.codes);
        EXPECT_EQ(m_transport->GetData(), "end");
    }
}

TEST_F(LowTransportTest, OwnerRefusingARedirectEndsTheDownloadEmpty)
{
    m_server.SetPage("/end", "end");
    m_server.SetRedirect("/r", 302, "/end");
    // A budget of 0 refuses the first redirect: the download ends with code 0 and no data, and
    // /end is never requested.
    OwnerRecorder owner(0);
    Fetch(owner, "/r");
    EXPECT_EQ(owner.Codes(), (std::vector<int>{1, 0}));
    EXPECT_EQ(m_transport->GetData(), "");
    EXPECT_TRUE(m_server.Requests("/end").empty());
}

TEST_F(LowTransportTest, RefusedStartsAreReportedAsFailures)
{
    m_server.SetIdle("/idle");
    OwnerRecorder owner;
    Fetch(owner, "/x", DOWNLOAD_REQUEST{}); // loads the object once
    owner.Rearm();

    DOWNLOAD_REQUEST request;
    request.url = L"gopher://127.0.0.1/";
    // StartDownload still returns S_OK for an unknown scheme; the failure reaches the owner and
    // shows in GetResultCode.
    ASSERT_EQ(m_transport->StartDownload(&request), S_OK);
    ASSERT_TRUE(owner.WaitEnded(kHangGuardMs));
    EXPECT_EQ(m_transport->GetResultCode(), INET_E_UNKNOWN_PROTOCOL);

    owner.Rearm();
    request.url = FromUtf8(m_server.Url("/idle"));
    ASSERT_EQ(m_transport->StartDownload(&request), S_OK);
    // Two requests: the earlier /x fetch and /idle, which is now running.
    ASSERT_TRUE(m_server.WaitForRequests(2, kHangGuard));
    // A second start while /idle runs is also accepted by the call, but it ends at once with
    // E_FAIL and no data.
    ASSERT_EQ(m_transport->StartDownload(&request), S_OK); // the first still runs
    ASSERT_TRUE(owner.WaitEnded(kHangGuardMs));
    EXPECT_EQ(m_transport->GetResultCode(), E_FAIL);
    EXPECT_EQ(m_transport->GetData(), "");
}

// A start refused because the last download still runs must not hand that
// download the refused request's limits.
TEST_F(LowTransportTest, RefusedStartLeavesTheRunningDownloadsLimitsAlone)
{
    Event answer(Event::ResetMode::Manual);
    LoopbackServer server; // ends before the event its handler waits for
    server.SetHandler("/held", [&answer](const httplib::Request&, httplib::Response& response) {
        answer.Wait(10000);
        response.set_content(std::string(4096, 'x'), "text/plain");
    });
    OwnerRecorder owner;
    DOWNLOAD_REQUEST refused = StartHeld(owner, server, "/held");
    // The refused request carries a 16-byte limit; the running download, whose reply is 4096
    // bytes, must still end with code 0.
    refused.sizeLimit = 16;
    refused.keepZeroBytes = false;
    ASSERT_EQ(m_transport->StartDownload(&refused), S_OK);
    // The refusal's end (code 2) arrives while the server's handler is still waiting, before the
    // first download can end.
    ASSERT_TRUE(owner.WaitEnded(5000));
    owner.Rearm();
    answer.Set();
    ASSERT_TRUE(owner.WaitEnded(10000));
    EXPECT_EQ(owner.Codes(), (std::vector<int>{2, 0})) << "the first download ends whole";
}

TEST_F(LowTransportTest, IdleDownloadTimesOutWithTheRequestsTime)
{
    m_server.SetIdle("/idle");
    OwnerRecorder owner;
    DOWNLOAD_REQUEST request;
    // A one-second idle timeout: ending well under 15 s shows this value was used rather than the
    // default.
    request.timeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    Fetch(owner, "/idle", request);
    // Far below the default of 30 s: the request's second was used.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
    EXPECT_EQ(owner.Codes(), std::vector<int>{2});
    EXPECT_EQ(m_transport->GetResultCode(), INET_E_CONNECTION_TIMEOUT);
}

TEST_F(LowTransportTest, AbortEndsTheDownloadAsAborted)
{
    m_server.SetIdle("/idle");
    OwnerRecorder owner;
    StartHeld(owner, m_server, "/idle");
    // Aborting a running download ends it with code 2 and E_ABORT.
    m_transport->AbortDownload();
    ASSERT_TRUE(owner.WaitEnded(kHangGuardMs));
    EXPECT_EQ(owner.Codes(), std::vector<int>{2});
    EXPECT_EQ(m_transport->GetResultCode(), E_ABORT);
}

// No fixture: this transport is released while its transfer is still waiting on the server.
TEST(LowTransportRelease, EndsItsDownloadAndThreadsWhileATransferRuns)
{
    LoopbackServer server;
    server.SetIdle("/idle");
    OwnerRecorder owner;
    CLowTransportIMoniker* transport = CLowTransportIMoniker::CreateOwned();
    ASSERT_NE(transport, nullptr);
    transport->SetOwner(&owner);
    DOWNLOAD_REQUEST request;
    request.url = FromUtf8(server.Url("/idle"));
    // Beyond the guard: only the release can end the transfer in time.
    request.timeoutSeconds = 2 * kHangGuard.count();
    ASSERT_EQ(transport->StartDownload(&request), S_OK);
    ASSERT_TRUE(server.WaitForRequests(1, kHangGuard));
    Event gone(Event::ResetMode::Manual);
    transport->ReleaseWith(&gone);
    EXPECT_TRUE(gone.Wait(kHangGuardMs));
    // Releasing ends the download without telling the owner anything.
    EXPECT_TRUE(owner.Codes().empty());
}

// FormatError returns false for success and leaves the text as it was; for an unknown code it
// gives the code in hex. The transport is never started but is still released and waited for.
TEST(LowTransportErrors, FormatTheUsersText)
{
    CLowTransportIMoniker* transport = CLowTransportIMoniker::CreateOwned();
    ASSERT_NE(transport, nullptr);
    std::wstring text = L"kept";
    EXPECT_FALSE(transport->FormatError(S_OK, text));
    EXPECT_EQ(text, L"kept");
    EXPECT_TRUE(transport->FormatError(INET_E_CANNOT_CONNECT, text));
    EXPECT_EQ(text, L"Host unrechable");
    EXPECT_TRUE(transport->FormatError(MakeHResult(0x80123456u), text));
    EXPECT_EQ(text, L"Failed by unknown reason: 0x80123456");
    Event gone(Event::ResetMode::Manual);
    transport->ReleaseWith(&gone);
    EXPECT_TRUE(gone.Wait(kHangGuardMs));
}

} // namespace
