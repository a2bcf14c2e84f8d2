/*
 * Runs FileDownload against loopback HTTP and HTTPS servers, a raw TCP server and local files, and
 * checks results, bodies, callbacks, redirects, credentials, time-outs, cookies and the sharing of
 * transfer threads. Probe owns one download and registers a static callback that records the
 * finish text, redirect targets and the count of finishes under a mutex, then sets a manual-reset
 * event. Load starts a transfer, waits on that event and only then reads GetResult. Destruction
 * goes through SafeRelease with an event, so each test waits until the object has really let go.
 */
#include "engine/FileDownload.h"
#include "engine/CDownloadEventsThread.h"
#include "engine/CurlCookieShare.h"
#include "engine/DownloadErrors.h"
#include "engine/DownloadStatusText.h"
#include "foundation/TextCodec.h"
#include "platform/Waitable.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RawTcpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::Event;

namespace {

// FileDownload takes wide strings, while the tests build their URLs in UTF-8.
std::wstring W(const std::string& text)
{
    return FromUtf8(text);
}

// One download object and what its callbacks reported.
class Probe
{
public:
    // Redirects after the first allowedRedirects are refused.
    explicit Probe(int allowedRedirects = 1000) : m_allowedRedirects(allowedRedirects)
    {
        // The object is made with new and never deleted directly: the destructor ends it with
        // SafeRelease.
        m_download = new FileDownload;
        // this is passed as the context so that the static Callback can reach this Probe's fields.
        // It is set before any start, so no code can arrive unseen.
        m_download->SetCallback(&Probe::Callback, this);
    }
    ~Probe()
    {
        Event released(Event::ResetMode::Manual);
        // The Probe is the callback's context, so it stays alive until the download sets released.
        m_download->SafeRelease(&released);
        EXPECT_TRUE(released.Wait(kHangGuardMs));
    }

    FileDownload& operator*() { return *m_download; }
    FileDownload* operator->() { return m_download; }

    HRESULT Start(const std::string& url, const std::string& login = {},
                  const std::string& password = {}, const std::wstring& extraHeaders = {},
                  const std::wstring& referrer = {})
    {
        // The event is manual-reset and stays set after a finish, so it must be cleared before
        // each start. Otherwise a wait after a second start would return at once on the first
        // finish. The final true starts the transfer in the background; the synchronous test
        // passes false.
        m_finished.Reset();
        return m_download->StartLoad(W(url), referrer, W(login), W(password), extraHeaders, true);
    }
    // Starts and waits for code 0; the download's result.
    HRESULT Load(const std::string& url, const std::string& login = {},
                 const std::string& password = {})
    {
        const HRESULT started = Start(url, login, password);
        // A refused start gives no finish callback (Finishes stays 0 for refused schemes), so
        // waiting here would only run into the guard.
        if (Failed(started))
            return started;
        EXPECT_TRUE(m_finished.Wait(kHangGuardMs)) << url;
        return m_download->GetResult();
    }
    bool WaitFinished(std::uint32_t ms) { return m_finished.Wait(ms); }
    std::string Body() { return m_download->GetData(false); }

    std::vector<std::wstring> Redirects()
    {
        std::scoped_lock lock(m_lock);
        return m_redirects;
    }
    std::wstring StatusText()
    {
        std::scoped_lock lock(m_lock);
        return m_status;
    }
    int Finishes()
    {
        std::scoped_lock lock(m_lock);
        return m_finishes;
    }
    // Runs inside each data callback, on the download thread.
    std::function<void()> onData;

private:
    static void Callback(void* context, std::uint32_t code, void* data)
    {
        auto* self = static_cast<Probe*>(context);
        // onData runs before the lock is taken, so a callback held there (sleeping, as a bandwidth
        // limit would) does not block the test's reads of the recorded state.
        if (code == FD_CODE_DATA && self->onData)
            self->onData();
        std::scoped_lock lock(self->m_lock);
        if (code == FD_CODE_FINISHED) {
            // On a finish, data is the status text as a wide C string, copied here. The event is
            // set after the count, so a woken waiter already sees the new count.
            self->m_status = static_cast<const wchar_t*>(data);
            ++self->m_finishes;
            self->m_finished.Set();
        } else if (code == FD_CODE_REDIRECT) {
            // On a redirect, the new target comes from GetRedirectUrl. Writing 1 into data refuses
            // it once more than m_allowedRedirects have been seen: Probe(0) refuses the first, the
            // default of 1000 lets every one pass.
            self->m_redirects.push_back(self->m_download->GetRedirectUrl());
            if (static_cast<int>(self->m_redirects.size()) > self->m_allowedRedirects)
                *static_cast<std::int32_t*>(data) = 1;
        }
    }

    FileDownload* m_download;
    const int m_allowedRedirects;
    Event m_finished{Event::ResetMode::Manual};
    std::mutex m_lock;
    std::vector<std::wstring> m_redirects;
    std::wstring m_status;
    int m_finishes = 0;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort()
{
    // Binding to port 0 lets the system pick a free port. The port is read back and the socket
    // closed, so nothing listens on it afterwards.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

HttpReply Reply(int status, std::string body)
{
    // Every reply is sent as text/html, with the given status and body.
    return HttpReply{status, {{"Content-Type", "text/html"}}, std::move(body)};
}

class FileDownloadTest : public ::testing::Test
{
protected:
    LoopbackServer m_server;
};

struct OutcomeCase
{
    const char* name;
    // Each case sets up "/t" on a server of its own. A sizeLimit of 0 sets no limit of the
    // caller's, yet an endless body still ends at the download's own ceiling.
    std::function<void(LoopbackServer&)> site; // sets up "/t"
    std::uint64_t sizeLimit;
    HRESULT result;
    std::string body;
};

TEST_F(FileDownloadTest, ResultFollowsTheResponse)
{
    const std::string page(3000, 'p');
    // A 404 with a body counts as a page (S_OK). A 403 or 400 fails with its own code but keeps
    // the body, and a 401 without credentials keeps the server's challenge page. An empty 200
    // fails with DATA_NOT_AVAILABLE. A declared 3000 bytes against a limit of 1000 fails at once
    // with no body kept, while a limit of exactly 3000 passes. A chunked body that declares no
    // length is cut once it passes the limit.
    const OutcomeCase cases[] = {
        {"200", [&](LoopbackServer& s) { s.SetReply("/t", Reply(200, page)); }, 0, S_OK, page},
        {"404 with a body is a page",
         [](LoopbackServer& s) { s.SetReply("/t", Reply(404, "gone")); }, 0, S_OK, "gone"},
        {"403", [](LoopbackServer& s) { s.SetReply("/t", Reply(403, "no")); }, 0,
         INET_E_SECURITY_PROBLEM, "no"},
        {"400", [](LoopbackServer& s) { s.SetReply("/t", Reply(400, "bad")); }, 0,
         INET_E_INVALID_REQUEST, "bad"},
        {"401 without credentials",
         [](LoopbackServer& s) {
             s.SetPage("/t", "secret");
             s.RequireBasicAuth("/t", "user", "pw");
         },
         0, INET_E_AUTHENTICATION_REQUIRED, "<html><body>Who are you?</body></html>"},
        {"empty 200", [](LoopbackServer& s) { s.SetReply("/t", Reply(200, "")); }, 0,
         INET_E_DATA_NOT_AVAILABLE, ""},
        {"declared length past the limit",
         [&](LoopbackServer& s) { s.SetReply("/t", Reply(200, page)); }, 1000, ZK_E_TOO_LARGE,
         ""},
        {"exactly the limit", [&](LoopbackServer& s) { s.SetReply("/t", Reply(200, page)); },
         page.size(), S_OK, page},
        {"chunked body past the limit",
         [](LoopbackServer& s) { s.SetEndlessBody("/t"); }, 100000, ZK_E_TOO_LARGE, ""},
        {"endless body without a limit meets the ceiling",
         [](LoopbackServer& s) { s.SetEndlessBody("/t"); }, 0, ZK_E_TOO_LARGE, ""},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server and Probe for each case keep one case's paths and results from reaching
        // the next. Finishes of 1 shows one finish callback for each download, failed or not.
        LoopbackServer server;
        c.site(server);
        Probe probe;
        probe->SetSizeLimit(c.sizeLimit);
        EXPECT_EQ(probe.Load(server.Url("/t")), c.result);
        EXPECT_EQ(probe.Body(), c.body);
        EXPECT_EQ(probe->GetDataSize(), c.body.size());
        EXPECT_EQ(probe.Finishes(), 1);
    }
}

TEST_F(FileDownloadTest, TransportFailuresHaveTheirCodes)
{
    RawTcpServer raw;
    raw.SetReply("/reset", RawTcpServer::CutAnswer(5000, 1000), RawTcpServer::Ending::Reset);
    raw.SetReply("/cut", RawTcpServer::CutAnswer(5000, 1000), RawTcpServer::Ending::Close);
    raw.SetReply("/nothing", "", RawTcpServer::Ending::Close);
    LoopbackServer tls("127.0.0.1", LoopbackServer::Scheme::Https);
    tls.SetPage("/", "trusted?");
    // The raw server ends an answer early, by reset or by close, and both give DOWNLOAD_FAILURE. A
    // connection closed before any byte gives DATA_NOT_AVAILABLE, and the loopback HTTPS server
    // ends in SECURITY_PROBLEM.
    const struct
    {
        std::string url;
        HRESULT result;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", INET_E_CANNOT_CONNECT},
        {raw.Url("/reset"), INET_E_DOWNLOAD_FAILURE},
        {raw.Url("/cut"), INET_E_DOWNLOAD_FAILURE},
        {raw.Url("/nothing"), INET_E_DATA_NOT_AVAILABLE},
        {tls.Url("/"), INET_E_SECURITY_PROBLEM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Probe probe;
        EXPECT_EQ(probe.Load(c.url), c.result);
        // The finish callback's text is the GetDownloadStatusText of the result.
        EXPECT_EQ(probe.StatusText(), GetDownloadStatusText(c.result));
    }
}

TEST_F(FileDownloadTest, SchemesOutsideTheDownloadedOnesAreRefusedAtOnce)
{
    for (const char* url : {"gopher://127.0.0.1/", "news:comp.lang", "mailto:a@b.example", ""}) {
        SCOPED_TRACE(url);
        Probe probe;
        // An empty URL gives INVALID_URL and any other scheme not downloaded gives
        // UNKNOWN_PROTOCOL. Both are returned by the start itself, which leaves the object
        // finished with that result and calls no finish callback.
        const HRESULT expected = *url ? INET_E_UNKNOWN_PROTOCOL : INET_E_INVALID_URL;
        EXPECT_EQ(probe.Start(url), expected);
        EXPECT_TRUE(probe->IsFinished());
        EXPECT_EQ(probe->GetResult(), expected);
        EXPECT_EQ(probe.Finishes(), 0);
    }
}

TEST_F(FileDownloadTest, FileUrlsReadLocalFiles)
{
    TempDir dir;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir.PathUtf8("page.html")) << "<a href=x>local</a>";
    Probe probe;
    EXPECT_EQ(probe.Load("file://" + dir.PathUtf8("page.html")), S_OK);
    EXPECT_EQ(probe.Body(), "<a href=x>local</a>");
    // The same Probe serves a second load after a finished one, and a missing file gives
    // OBJECT_NOT_FOUND.
    EXPECT_EQ(probe.Load("file://" + dir.PathUtf8("missing.html")), INET_E_OBJECT_NOT_FOUND);
}

TEST_F(FileDownloadTest, RequestCarriesExtraHeadersReferrerAcceptAndAgent)
{
    m_server.SetPage("/h", "ok");
    Probe probe;
    // Both starts share one Probe. The spaces around the header text are ignored, and the referrer
    // goes out as Referer.
    probe.Start(m_server.Url("/h"), {}, {}, L" {X-One: 1}{X-Two: 2} ", L"http://ref.example/");
    ASSERT_TRUE(probe.WaitFinished(kHangGuardMs));
    probe.Start(m_server.Url("/h"), {}, {}, L"{User-Agent: Mine}");
    ASSERT_TRUE(probe.WaitFinished(kHangGuardMs));

    const std::vector<RecordedRequest> requests = m_server.Requests("/h");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("X-One"), "1");
    EXPECT_EQ(requests[0].Header("X-Two"), "2");
    EXPECT_EQ(requests[0].Header("Referer"), "http://ref.example/");
    // Without an extra User-Agent the download sends its defaults: an Accept beginning "image/gif,
    // image/jpeg" and an agent naming a browser version. An extra User-Agent replaces the default
    // one. The second start passes no referrer, so its request has no Referer (Header gives "" for
    // a missing header).
    EXPECT_EQ(requests[0].Header("Accept").rfind("image/gif, image/jpeg", 0), 0u);
    EXPECT_NE(requests[0].Header("User-Agent").find("MSIE 8.0"), std::string::npos);
    EXPECT_EQ(requests[1].Header("User-Agent"), "Mine");
    EXPECT_EQ(requests[1].Header("Referer"), "");
}

// A referring address with a line break in it stays one header.
TEST_F(FileDownloadTest, AReferrerCannotAddHeaders)
{
    m_server.SetPage("/h", "ok");
    Probe probe;
    // The CRLF inside the referrer is escaped on the way out, so the request gains no X-Injected
    // line.
    probe.Start(m_server.Url("/h"), {}, {}, {}, L"http://ref.example/\r\nX-Injected: yes");
    ASSERT_TRUE(probe.WaitFinished(kHangGuardMs));
    const std::vector<RecordedRequest> requests = m_server.Requests("/h");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("X-Injected"), "");
    // One header, whose escapes the test server decodes again.
    EXPECT_EQ(requests[0].Header("Referer"), "http://ref.example/\r\nX-Injected: yes");
}

// An extra header with a line break of its own is dropped whole; the sound
// ones beside it still go.
TEST_F(FileDownloadTest, ExtraHeadersThatCouldAddLinesAreDropped)
{
    m_server.SetPage("/h", "ok");
    Probe probe;
    // X-Bad holds a line break and is dropped whole, and "Bad Name" is dropped for the space in
    // its name. X-One and X-Two around them are still sent.
    probe.Start(m_server.Url("/h"), {}, {}, L"{X-One: 1}{X-Bad: a\r\nX-Injected: yes}{Bad Name: 2}{X-Two: 2}");
    ASSERT_TRUE(probe.WaitFinished(kHangGuardMs));
    const std::vector<RecordedRequest> requests = m_server.Requests("/h");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("X-One"), "1");
    EXPECT_EQ(requests[0].Header("X-Two"), "2");
    EXPECT_EQ(requests[0].Header("X-Bad"), "");
    EXPECT_EQ(requests[0].Header("X-Injected"), "");
    EXPECT_EQ(requests[0].Header("Bad Name"), "");
}

TEST_F(FileDownloadTest, ZeroBytesBecomeSpacesOnRequest)
{
    // The body holds two zero bytes, so its length has to be given explicitly.
    m_server.SetReply("/z", Reply(200, std::string("a\0b\0c", 5)));
    Probe probe;
    ASSERT_EQ(probe.Load(m_server.Url("/z")), S_OK);
    EXPECT_EQ(probe.Body(), std::string("a\0b\0c", 5));
    // With zero bytes not kept, each one in the stored body becomes a space, so the body keeps its
    // length of 5.
    probe->SetKeepZeroBytes(false);
    ASSERT_EQ(probe.Load(m_server.Url("/z")), S_OK);
    EXPECT_EQ(probe.Body(), "a b c");
}

TEST_F(FileDownloadTest, RedirectsAreAskedAndFetchedOneByOne)
{
    m_server.SetPage("/end", "arrived");
    // /r redirects to /r-hop1, then /r-hop2, then /end, each with a relative Location. Every hop
    // is handed to the callback as an absolute URL, and GetRedirectUrl keeps the last one. /end is
    // fetched only once.
    m_server.SetRedirectChain("/r", 302, 3, "/end", LoopbackServer::LocationForm::Relative);
    Probe probe;
    ASSERT_EQ(probe.Load(m_server.Url("/r")), S_OK);
    EXPECT_EQ(probe.Body(), "arrived");
    const std::vector<std::wstring> expected = {W(m_server.Url("/r-hop1")),
                                                W(m_server.Url("/r-hop2")), W(m_server.Url("/end"))};
    EXPECT_EQ(probe.Redirects(), expected);
    EXPECT_EQ(probe->GetRedirectUrl(), W(m_server.Url("/end")));
    EXPECT_EQ(m_server.Requests("/end").size(), 1u);
}

TEST_F(FileDownloadTest, RefusedRedirectEndsEmptyWithoutFetchingTheTarget)
{
    m_server.SetPage("/end", "arrived");
    m_server.SetRedirect("/r", 301, "/end");
    // Refusing the first redirect ends the load with S_OK and no data, and the target is never
    // requested.
    Probe probe(0);
    EXPECT_EQ(probe.Load(m_server.Url("/r")), S_OK);
    EXPECT_EQ(probe->GetDataSize(), 0u);
    EXPECT_EQ(probe.Redirects().size(), 1u);
    EXPECT_TRUE(m_server.Requests("/end").empty());
}

TEST_F(FileDownloadTest, EndlessRedirectsEndAtTheHardCap)
{
    // /loop and /loop2 point at each other. Twenty redirects reach the callback, and the answer to
    // the 21st request (the first plus 20 followed) is a redirect again, which ends the load with
    // REDIRECT_FAILED.
    m_server.SetRedirect("/loop", 302, "/loop2");
    m_server.SetRedirect("/loop2", 302, "/loop");
    Probe probe;
    EXPECT_EQ(probe.Load(m_server.Url("/loop")), INET_E_REDIRECT_FAILED);
    EXPECT_EQ(probe.Redirects().size(), 20u);
    EXPECT_EQ(m_server.Requests().size(), 21u);
}

TEST_F(FileDownloadTest, RedirectToAMailAddressBecomesAOneLinkPage)
{
    const struct
    {
        std::string location;
        std::string page;
    } cases[] = {
        {"mailto:sales@example.com",
         "<html><body><a href=\"mailto:sales@example.com\">sales@example.com</a></body></html>"},
        {"news:x", "<html><body><a href=\"news:x\"></a></body></html>"},
        {"mailto:<b>\"x\"@example.com",
         "<html><body><a href=\"mailto:&lt;b&gt;&quot;x&quot;@example.com\">"
         "&lt;b&gt;&quot;x&quot;@example.com</a></body></html>"},
    };
    // A Location that is not http or https is neither followed nor handed to the callback. The
    // download ends S_OK with a made-up page holding one link, whose href and text are
    // HTML-escaped. The link text is what follows "mailto:", so for news:x it is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        m_server.SetRedirect("/m", 302, c.location);
        Probe probe;
        EXPECT_EQ(probe.Load(m_server.Url("/m")), S_OK);
        EXPECT_EQ(probe.Body(), c.page);
        EXPECT_TRUE(probe.Redirects().empty());
    }
}

TEST_F(FileDownloadTest, CredentialsAnswerTheStartOriginsChallengeOnly)
{
    LoopbackServer other("127.0.0.2");
    other.SetPage("/p", "other");
    other.RequireBasicAuth("/p", "user", "pw");
    m_server.SetPage("/p", "inside");
    m_server.RequireBasicAuth("/p", "user", "pw");
    m_server.SetPage("/open", "open");
    m_server.SetRedirect("/away", 302, other.Url("/p"));

    Probe probe;
    EXPECT_EQ(probe.Load(m_server.Url("/p"), "user", "pw"), S_OK);
    EXPECT_EQ(probe.Body(), "inside");
    const std::vector<RecordedRequest> asked = m_server.Requests("/p");
    // The first request goes without credentials. Only after the 401 challenge is the request
    // repeated with Authorization, hence two requests.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Header("Authorization"), "");
    EXPECT_NE(asked[1].Header("Authorization"), "");

    EXPECT_EQ(probe.Load(m_server.Url("/open"), "user", "pw"), S_OK);
    // /open never challenges, so the credentials are never sent there unasked.
    EXPECT_EQ(m_server.Requests("/open").at(0).Header("Authorization"), "");

    EXPECT_EQ(probe.Load(m_server.Url("/away"), "user", "pw"), INET_E_AUTHENTICATION_REQUIRED);
    ASSERT_EQ(other.Requests("/p").size(), 1u);
    EXPECT_EQ(other.Requests("/p")[0].Header("Authorization"), "");

    // A wrong password gets a second 401 and the load fails rather than retrying.
    EXPECT_EQ(probe.Load(m_server.Url("/p"), "user", "wrong"), INET_E_AUTHENTICATION_REQUIRED);
}

TEST_F(FileDownloadTest, IdleServerTimesOutWithTheConfiguredTimeKeptAcrossDownloads)
{
    m_server.SetPage("/fine", "fine");
    m_server.SetIdle("/idle");
    Probe probe;
    // The time-out is given in seconds and is set once before two loads. The finished first load
    // shows the setting outlives a download on the same object.
    probe->SetTimeout(1);
    ASSERT_EQ(probe.Load(m_server.Url("/fine")), S_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(probe.Load(m_server.Url("/idle")), INET_E_CONNECTION_TIMEOUT);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 1s);
    // Far below the default of 30 s: the configured second was kept.
    EXPECT_LT(elapsed, 15s);
    EXPECT_EQ(probe.StatusText(), L"ERROR: Connection timeout");
}

// A time-out past 4,294,967 seconds is counted in 64-bit milliseconds: in 32
// bits 4,294,968 s would wrap to 704 ms and end this answer held for 2 s.
TEST_F(FileDownloadTest, ATimeOutBeyond32BitMillisecondsDoesNotWrapToAShortOne)
{
    m_server.SetPage("/late", "late");
    m_server.SetDelay("/late", 2s);
    Probe probe;
    // 4,294,968 s is just past the milliseconds that fit in 32 bits. The 2 s delay must therefore
    // not end the answer.
    probe->SetTimeout(4294968);
    EXPECT_EQ(probe.Load(m_server.Url("/late")), S_OK);
    EXPECT_EQ(probe.Body(), "late");
}

// The bandwidth limit holds a download inside its data callback; that time is
// not idle time.
TEST_F(FileDownloadTest, TimeHeldInTheDataCallbackIsNotIdleTime)
{
    // The first half, then the second once the download has been held 3 s on
    // the first, longer than its idle time of 2 s.
    Event held(Event::ResetMode::Manual);
    const std::string half(1000, 's');
    LoopbackServer server; // goes before what its answer uses
    server.SetHandler("/held", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            2 * half.size(), "text/html",
            [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The provider writes the first 1000 bytes at once (offset 0). The second half
                // waits for held, which the download sets only after sleeping 3 s in its first
                // data callback, longer than its 2 s time-out. first.exchange lets only the first
                // data callback sleep.
                return (offset == 0 || held.Wait(kHangGuardMs)) &&
                       sink.write(half.data(), half.size());
            });
    });
    Probe probe;
    probe->SetTimeout(2);
    std::atomic<bool> first{true};
    probe.onData = [&] {
        if (first.exchange(false)) {
            std::this_thread::sleep_for(3s);
            held.Set();
        }
    };
    EXPECT_EQ(probe.Load(server.Url("/held")), S_OK);
    // 2000 bytes means both halves arrived and no time-out cut the transfer after the first.
    EXPECT_EQ(probe->GetDataSize(), 2000u);
}

// Downloads share a few transfer threads. Every thread here serves a silent
// server beside pages: the silent one times out alone, each page arrives whole
// in its own object.
TEST_F(FileDownloadTest, DownloadsSharingAThreadEndEachOnTheirOwn)
{
    m_server.SetIdle("/idle");
    Probe idle;
    idle->SetTimeout(1);
    // The idle download starts first, with a 1 s time-out. Then 3 × kThreadCount pages follow, so
    // each transfer thread also carries pages.
    ASSERT_EQ(idle.Start(m_server.Url("/idle")), S_OK);
    std::vector<std::unique_ptr<Probe>> pages;
    for (int n = 0; n < 3 * CDownloadEventsThread::kThreadCount; ++n) {
        const std::string path = "/p" + std::to_string(n);
        m_server.SetPage(path, "page " + std::to_string(n));
        pages.push_back(std::make_unique<Probe>());
        ASSERT_EQ(pages.back()->Start(m_server.Url(path)), S_OK);
    }
    for (std::size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(pages[n]->WaitFinished(kHangGuardMs));
        EXPECT_EQ((*pages[n])->GetResult(), S_OK);
        EXPECT_EQ(pages[n]->Body(), "page " + std::to_string(n));
    }
    ASSERT_TRUE(idle.WaitFinished(kHangGuardMs));
    // Only the idle download times out, once every page has finished with its own body.
    EXPECT_EQ(idle->GetResult(), INET_E_CONNECTION_TIMEOUT);
}

// One thread, one download held in its data callback (as by the bandwidth
// limit), another whose answer arrives meanwhile: the time the thread was held
// is not the other one's idle time either.
TEST_F(FileDownloadTest, TimeAnotherDownloadHeldTheThreadIsNotIdleTime)
{
    constexpr int kThreads = CDownloadEventsThread::kThreadCount;
    Event holding(Event::ResetMode::Manual);
    LoopbackServer server; // goes before what its answers use
    server.SetPage("/held", "held");
    server.SetHandler("/waiting", [&](const httplib::Request&, httplib::Response& response) {
        holding.Wait(kHangGuardMs);
        response.set_content("answer", "text/html");
    });
    // Made first, one per thread; each waiting one then shares a holder's
    // thread, and is started on it first.
    std::vector<std::unique_ptr<Probe>> holders, waiting;
    for (int n = 0; n < kThreads; ++n)
        holders.push_back(std::make_unique<Probe>());
    for (int n = 0; n < kThreads; ++n) {
        waiting.push_back(std::make_unique<Probe>());
        (*waiting.back())->SetTimeout(2);
        // Each waiting download has a 2 s time-out, and its answer is held in the server until
        // holding is set.
        ASSERT_EQ(waiting.back()->Start(server.Url("/waiting")), S_OK);
    }
    // All waiting requests must reach the server before the holders start, so their transfers are
    // under way while the threads are held.
    ASSERT_TRUE(server.WaitForRequests(kThreads, kHangGuard));
    std::atomic<int> held{0};
    for (auto& holder : holders) {
        holder->onData = [&] {
            // The last holder to enter its data callback sets holding, which lets the waiting
            // answers go while every holder sleeps 3 s, past the waiting ones' time-out.
            if (++held == kThreads)
                holding.Set();
            std::this_thread::sleep_for(3s);
        };
        ASSERT_EQ(holder->Start(server.Url("/held")), S_OK);
    }
    for (auto& probe : waiting) {
        ASSERT_TRUE(probe->WaitFinished(kHangGuardMs));
        EXPECT_EQ((*probe)->GetResult(), S_OK);
        EXPECT_EQ(probe->Body(), "answer");
    }
    // If an assertion ended the test before every holder entered its callback, this frees handlers
    // still waiting on holding. Otherwise the event is already set and this changes nothing.
    holding.Set();
}

TEST_F(FileDownloadTest, AbortEndsARunningTransferAndTheObjectServesTheNext)
{
    m_server.SetIdle("/idle");
    m_server.SetPage("/next", "next");
    Probe probe;
    ASSERT_EQ(probe.Start(m_server.Url("/idle")), S_OK);
    // Waiting until the server has the request makes sure the transfer is running when the second
    // start is tried.
    ASSERT_TRUE(m_server.WaitForRequests(1, kHangGuard));
    // A start over a running transfer is refused and leaves it alone.
    EXPECT_EQ(probe->StartLoad(W(m_server.Url("/next")), {}, {}, {}, {}, true), E_FAIL);
    EXPECT_FALSE(probe->IsFinished());
    // Aborting ends the transfer with E_ABORT and one finish callback. After that the same object
    // loads /next normally.
    probe->AbortBinding();
    ASSERT_TRUE(probe.WaitFinished(kHangGuardMs));
    EXPECT_EQ(probe->GetResult(), E_ABORT);
    EXPECT_EQ(probe.Finishes(), 1);
    EXPECT_EQ(probe.Load(m_server.Url("/next")), S_OK);
    EXPECT_EQ(probe.Body(), "next");
}

TEST_F(FileDownloadTest, ReleaseDuringATransferEndsEverything)
{
    m_server.SetIdle("/idle");
    auto* download = new FileDownload;
    // Beyond the guard: only the release can end the transfer in time.
    download->SetTimeout(2 * kHangGuard.count());
    ASSERT_EQ(download->StartLoad(W(m_server.Url("/idle")), {}, {}, {}, {}, true), S_OK);
    ASSERT_TRUE(m_server.WaitForRequests(1, kHangGuard));
    Event released(Event::ResetMode::Manual);
    // No callback is registered on this object. The test only waits for SafeRelease's event, while
    // the server stays idle.
    download->SafeRelease(&released);
    EXPECT_TRUE(released.Wait(kHangGuardMs));
}

// Releasing a download during its transfer ends it alone: the others on its
// thread go on to their answers.
TEST_F(FileDownloadTest, ReleaseOfOneDownloadLeavesTheOthersOnItsThreadRunning)
{
    Event answer(Event::ResetMode::Manual);
    LoopbackServer server; // goes before the event its handler waits for
    server.SetIdle("/idle");
    server.SetHandler("/held", [&answer](const httplib::Request&, httplib::Response& response) {
        answer.Wait(kHangGuardMs);
        response.set_content("held", "text/html");
    });
    auto* released = new FileDownload;
    released->SetTimeout(2 * kHangGuard.count());
    ASSERT_EQ(released->StartLoad(W(server.Url("/idle")), {}, {}, {}, {}, true), S_OK);
    std::vector<std::unique_ptr<Probe>> others;
    // Twice kThreadCount downloads make sure some share the released one's thread.
    for (int n = 0; n < 2 * CDownloadEventsThread::kThreadCount; ++n) {
        others.push_back(std::make_unique<Probe>());
        ASSERT_EQ(others.back()->Start(server.Url("/held")), S_OK);
    }
    // The idle request and every held one have reached the server, so all are in flight when one
    // is released.
    ASSERT_TRUE(server.WaitForRequests(others.size() + 1, kHangGuard));
    Event gone(Event::ResetMode::Manual);
    released->SafeRelease(&gone);
    EXPECT_TRUE(gone.Wait(kHangGuardMs));
    // The answers are let go only after the released download is gone, so the others were still
    // open during the release.
    answer.Set();
    for (auto& probe : others) {
        ASSERT_TRUE(probe->WaitFinished(kHangGuardMs));
        EXPECT_EQ((*probe)->GetResult(), S_OK);
        EXPECT_EQ(probe->Body(), "held");
    }
}

TEST_F(FileDownloadTest, SynchronousLoadReturnsAfterTheEnd)
{
    m_server.SetPage("/s", "sync");
    Probe probe;
    // With false, StartLoad returns only after the download has ended, and the finish callback has
    // already run once.
    EXPECT_EQ(probe->StartLoad(W(m_server.Url("/s")), {}, {}, {}, {}, false), S_OK);
    EXPECT_TRUE(probe->IsFinished());
    EXPECT_EQ(probe.Finishes(), 1);
    EXPECT_EQ(probe.Body(), "sync");
}

TEST_F(FileDownloadTest, DownloadsShareOneCookieStore)
{
    m_server.SetReply("/set", HttpReply{200, {{"Set-Cookie", "session=42; Path=/"}}, "set"});
    m_server.SetPage("/get", "get");
    Probe first;
    Probe second;
    ASSERT_EQ(first.Load(m_server.Url("/set")), S_OK);
    ASSERT_EQ(second.Load(m_server.Url("/get")), S_OK);
    // The cookie set by the first object's response is sent by a different object's request.
    EXPECT_EQ(m_server.Requests("/get").at(0).Header("Cookie"), "session=42");
}

// Cookies handed over as cookie-file lines reach the downloads of their own
// host only; the store's commands among them are no cookies; emptied, the
// store sends nothing.
TEST_F(FileDownloadTest, HandedOverCookiesReachTheirHostUntilTheStoreIsEmptied)
{
    LoopbackServer other("127.0.0.2");
    m_server.SetPage("/a", "a");
    other.SetPage("/b", "b");
    // Clears cookies left by earlier tests, such as the session cookie set above.
    EmptySharedDownloadCookies();
    AddSharedDownloadCookies({"#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\tlogged-in",
                              "127.0.0.1\tFALSE\t/other\tFALSE\t0\tpath\tnot-here",
                              "ALL", "FLUSH", "127.0.0.1\tFALSE\t/\tFALSE\t1\told\tgone"});
    for (int round = 0; round < 2; ++round) {
        Probe here;
        Probe there;
        ASSERT_EQ(here.Load(m_server.Url("/a")), S_OK);
        ASSERT_EQ(there.Load(other.Url("/b")), S_OK);
        EXPECT_EQ(m_server.Requests("/a").at(round).Header("Cookie"),
                  round == 0 ? "sid=logged-in" : "");
        EXPECT_EQ(other.Requests("/b").at(round).Header("Cookie"), "");
        // Emptying after each round means the second round's request to /a carries no cookie. The
        // empty cookie-line list confirms the store holds nothing.
        EmptySharedDownloadCookies();
        EXPECT_TRUE(SharedDownloadCookieLines().empty());
    }
}

} // namespace
