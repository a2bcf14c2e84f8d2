/*
 * Checks LoopbackServer, the local HTTP and HTTPS server the tests use, by fetching from it with
 * libcurl through Fetch and reading back what it recorded. Each path gets its answer before the
 * fetch. That answer can be a page, a fixed reply, a handler, a redirect or redirect chain, or a
 * Basic auth challenge. It can also be a hostile behaviour: never answering, answering late, or
 * sending an endless or slow body. Requests and WaitForRequests show what clients sent. Destroying
 * the server must end any held answers within kPrompt.
 */
#include "tests/support/LoopbackServer.h"
#include "tests/support/CurlFetch.h"
#include "tests/support/HangGuard.h"
#include "tests/support/SelfSignedCertificate.h"

#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;

namespace {

// What the server promises a client or its owner: a stop, or an end within
// the client's own time, comes within this. Generous: the tests run under
// sanitizers on a shared machine.
constexpr auto kPrompt = 10s;

} // namespace

TEST(LoopbackServer, AnswersWhatEachPathWasGiven)
{
    LoopbackServer server;
    // SetPage without a type serves text/html with charset utf-8, as the first case expects.
    server.SetPage("/", "<html>home</html>");
    // The body bytes are sent unchanged, with the given type.
    server.SetPage("/cp1251.html", "\xcf\xf0\xe8\xe2\xe5\xf2", "text/html; charset=windows-1251");
    server.SetReply("/broken", {500, {{"Content-Type", "text/plain"}}, "it broke"});
    server.SetReply("/empty", {204, {}, {}});
    server.SetReply("/gone", {410, {}, {}});
    // The handler answers with the decoded q parameter, so "x%20y" comes back as "x y".
    server.SetHandler("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_param_value("q"), "text/plain");
    });
    struct Case
    {
        std::string path;
        long status;
        std::string contentType;
        std::string body;
    } cases[] = {
        {"/", 200, "text/html; charset=utf-8", "<html>home</html>"},
        {"/cp1251.html", 200, "text/html; charset=windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2"},
        {"/broken", 500, "text/plain", "it broke"},
        {"/empty", 204, "", ""},
        {"/gone", 410, "", ""},
        {"/echo?q=x%20y", 200, "text/plain", "x y"},
        {"/nothing-here", 404, "text/html", "<html><body>Not here.</body></html>"},
    };
    for (const Case& c : cases) {
        // A path with no answer set gets 404 with a fixed HTML body.
        const FetchResult result = Fetch(server.Url(c.path));
        EXPECT_EQ(result.code, CURLE_OK) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.Header("Content-Type"), c.contentType) << c.path;
        EXPECT_EQ(result.body, c.body) << c.path;
    }
}

TEST(LoopbackServer, RedirectChainsReachTheirTargetInEveryForm)
{
    LoopbackServer server;
    server.SetPage("/target", "arrived");
    struct Case
    {
        int status;
        int hops;
        LoopbackServer::LocationForm form;
        std::string firstLocation;
    } cases[] = {
        {301, 1, LoopbackServer::LocationForm::Relative, "/target"},
        {302, 3, LoopbackServer::LocationForm::AbsoluteUrl, server.Url("/r302-hop1")},
        {303, 2, LoopbackServer::LocationForm::AbsolutePath, "/r303-hop1"},
        {307, 4, LoopbackServer::LocationForm::Relative, "r307-hop1"},
    };
    for (const Case& c : cases) {
        const std::string start = "/r" + std::to_string(c.status);
        // Each chain starts on its own path, /r301 to /r307, and every hop's Location takes the
        // given form; a one-hop chain points straight at the target.
        server.SetRedirectChain(start, c.status, c.hops, "/target", c.form);
        FetchResult result = Fetch(server.Url(start));
        // Only the first Location is checked for its form: a full URL, a path from the root, or a
        // relative name without a leading slash.
        EXPECT_EQ(result.Header("Location"), c.firstLocation) << start;
        int hops = 0;
        // Fetch does not follow redirects, so the loop does it. Stopping after hops plus one ends
        // a chain that is too long, and the hop count then shows the excess.
        while (result.status == c.status && hops <= c.hops) {
            ++hops;
            result = Fetch(result.redirectUrl);
        }
        EXPECT_EQ(hops, c.hops) << start;
        EXPECT_EQ(result.body, "arrived") << start;
    }
    // A redirect to another host is reported in redirectUrl but not followed, so nothing ever
    // connects to port 1.
    server.SetRedirect("/away", 302, "http://127.0.0.2:1/elsewhere");
    EXPECT_EQ(Fetch(server.Url("/away")).redirectUrl, "http://127.0.0.2:1/elsewhere");
}

TEST(LoopbackServer, RecordsWhatClientsSent)
{
    LoopbackServer server;
    server.SetPage("/form", "ok");
    FetchOptions options;
    options.headers = {"User-Agent: ZelkTest/1.0", "Referer: http://127.0.0.1/"};
    // A body in the options makes Fetch send a POST.
    options.post = "a=1&b=2";
    ASSERT_EQ(Fetch(server.Url("/form?x=%41"), options).code, CURLE_OK);
    ASSERT_EQ(Fetch(server.Url("/other")).code, CURLE_OK);

    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    // target keeps the query exactly as sent, still percent-encoded, while path has no query.
    EXPECT_EQ(requests[0].target, "/form?x=%41");
    EXPECT_EQ(requests[0].path, "/form");
    EXPECT_EQ(requests[0].body, "a=1&b=2");
    // Header names match in any letter case, and an absent header reads as empty.
    EXPECT_EQ(requests[0].Header("user-agent"), "ZelkTest/1.0");
    EXPECT_EQ(requests[0].Header("Authorization"), "");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].Header("Referer"), "");
    // Requests with a path returns only the requests made to that path.
    EXPECT_EQ(server.Requests("/other").size(), 1u);
    // With two requests already recorded, a zero wait returns true at once.
    EXPECT_TRUE(server.WaitForRequests(2, 0ms));
}

TEST(LoopbackServer, BasicAuthChallengesUntilTheRightCredentials)
{
    LoopbackServer server;
    server.SetPage("/private", "secret");
    // The password contains ':', so only a split at the first colon gives the right user, and
    // "other:pa:ss" fails.
    server.RequireBasicAuth("/private", "user", "pa:ss");
    struct Case
    {
        std::string userPassword;
        long status;
    } cases[] = {{"", 401}, {"user:wrong", 401}, {"other:pa:ss", 401}, {"user:pa:ss", 200}};
    for (const Case& c : cases) {
        FetchOptions options;
        options.userPassword = c.userPassword;
        const FetchResult result = Fetch(server.Url("/private"), options);
        EXPECT_EQ(result.status, c.status) << c.userPassword;
        // Each 401 carries the Basic challenge with its realm; the 200 carries none.
        EXPECT_EQ(result.Header("WWW-Authenticate"),
                  c.status == 401 ? "Basic realm=\"Zelk test\"" : "")
            << c.userPassword;
    }
    // The last request to /private carried the right credentials in Basic form.
    EXPECT_EQ(server.Requests("/private").back().Header("Authorization"), "Basic dXNlcjpwYTpzcw==");
}

TEST(LoopbackServer, HostileAnswersEndInTheClientsTime)
{
    LoopbackServer server;
    // /idle never answers, /late answers after two minutes, /endless sends without end, and /slow
    // sends 100 bytes in steps of 10, one minute apart.
    server.SetIdle("/idle");
    server.SetPage("/late", "late");
    server.SetDelay("/late", 2min);
    server.SetEndlessBody("/endless");
    server.SetSlowBody("/slow", std::string(100, 's'), 10, 1min);
    // The client's time is short where it ends the transfer, long enough for
    // the first step of the slow body, and the guard where the body cap ends it.
    struct Case
    {
        std::string path;
        std::size_t maxBodyBytes;
        std::chrono::milliseconds timeout;
        CURLcode code;
    } cases[] = {
        {"/idle", 0, 300ms, CURLE_OPERATION_TIMEDOUT},
        {"/late", 0, 300ms, CURLE_OPERATION_TIMEDOUT},
        {"/endless", 0, 300ms, CURLE_OPERATION_TIMEDOUT},
        {"/endless", 1 << 20, kHangGuard, CURLE_WRITE_ERROR},
        {"/slow", 0, 2s, CURLE_OPERATION_TIMEDOUT},
    };
    for (const Case& c : cases) {
        FetchOptions options;
        options.timeout = c.timeout;
        options.maxBodyBytes = c.maxBodyBytes;
        const FetchResult result = Fetch(server.Url(c.path), options);
        EXPECT_EQ(result.code, c.code) << c.path;
        if (!c.maxBodyBytes) {
            // A timed-out case must end within its timeout plus kPrompt.
            EXPECT_LT(result.elapsed, c.timeout + kPrompt) << c.path;
        }
        if (c.maxBodyBytes) {
            // The capped case must have received at least the cap before the write error ended it.
            EXPECT_GE(result.body.size(), c.maxBodyBytes);
        }
        if (c.path == "/slow") {
            // Within 2 s only the first ten-byte step arrives.
            EXPECT_EQ(result.body, std::string(10, 's'));
        }
    }
}

TEST(LoopbackServer, ShortDelaysAndPausesStillDeliver)
{
    LoopbackServer server;
    server.SetPage("/late", "late");
    server.SetDelay("/late", 100ms);
    // A 100 ms delay, and 3-byte steps 20 ms apart, still deliver the whole body.
    server.SetSlowBody("/slow", "0123456789", 3, 20ms);
    EXPECT_EQ(Fetch(server.Url("/late")).body, "late");
    const FetchResult slow = Fetch(server.Url("/slow"));
    EXPECT_EQ(slow.code, CURLE_OK);
    EXPECT_EQ(slow.body, "0123456789");
    // Content-Length gives all ten bytes up front, even though the body arrives in steps.
    EXPECT_EQ(slow.Header("Content-Length"), "10");
}

TEST(LoopbackServer, StopsPromptlyWhileAnswersAreHeld)
{
    for (const std::string path : {"/idle", "/endless", "/slow", "/kept-alive"}) {
        // Each path gets a fresh server, so every stop meets exactly one held answer.
        auto server = std::make_unique<LoopbackServer>();
        server->SetIdle("/idle");
        server->SetEndlessBody("/endless");
        server->SetSlowBody("/slow", std::string(100, 's'), 1, 10min);
        server->SetPage("/kept-alive", "ok");
        // A client that keeps its connection after the answer.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, server->Url(path).c_str());
        // The whole transfer is bounded by kHangGuard, so a server that never lets go cannot hang
        // the test.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(kHangGuard.count()));
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION,
            +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
        // The held answers fail once the server stops: an error or a 503.
        auto transfer = std::async(std::launch::async, [&] {
            long status = 0;
            const CURLcode code = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            // The result is true only for a transfer that completed and ended with status 200.
            return code == CURLE_OK && status == 200;
        });
        // The server must have recorded the request before it is stopped, so the stop finds an
        // answer in progress.
        ASSERT_TRUE(server->WaitForRequests(1, kHangGuard)) << path;
        const bool keptAlive = path == "/kept-alive";
        if (keptAlive) {
            // The kept-alive transfer completes first, and the server then stops while curl still
            // holds the connection in the handle.
            EXPECT_TRUE(transfer.get());
        }
        const auto start = std::chrono::steady_clock::now();
        // Destroying the server is the stop that is being timed.
        server.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kPrompt) << path;
        if (!keptAlive) {
            // Once the server stops, a held answer must not end as a complete 200.
            EXPECT_FALSE(transfer.get()) << path;
        }
        // Cleanup comes only after the future has been read, because the transfer thread uses the
        // handle.
        curl_easy_cleanup(curl);
    }
}

TEST(LoopbackServer, HttpsPeerIsRefusedUnlessTrusted)
{
    LoopbackServer server("127.0.0.2", LoopbackServer::Scheme::Https);
    server.SetPage("/", "over tls");
    EXPECT_EQ(server.Url("/"), "https://127.0.0.2:" + std::to_string(server.Port()) + "/");

    const FetchResult refused = Fetch(server.Url("/"));
    // Without trust the TLS handshake fails verification, so no HTTP request reaches the server to
    // be recorded.
    EXPECT_EQ(refused.code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_LT(refused.elapsed, kPrompt);
    EXPECT_TRUE(server.Requests().empty());

    FetchOptions trusting;
    // Trusting the shared self-signed certificate's PEM lets the same fetch succeed.
    trusting.trustedPem = SelfSignedCertificate::Shared().Pem();
    const FetchResult accepted = Fetch(server.Url("/"), trusting);
    EXPECT_EQ(accepted.code, CURLE_OK);
    EXPECT_EQ(accepted.body, "over tls");
}

TEST(LoopbackServer, FiftyClientsAreServedAtOnce)
{
    LoopbackServer server;
    // Each answer waits until all fifty requests are in.
    server.SetHandler("/", [&](const httplib::Request&, httplib::Response& response) {
        // The handler captures the server by reference and blocks until fifty requests are
        // recorded, so all fifty must be handled at once. If fewer could run, the wait would time
        // out after kHangGuard and the answer would be "alone".
        const bool together = server.WaitForRequests(50, kHangGuard);
        response.set_content(together ? "together" : "alone", "text/plain");
    });
    std::vector<std::future<FetchResult>> clients;
    for (int i = 0; i < 50; ++i)
        clients.push_back(std::async(std::launch::async, [&] { return Fetch(server.Url("/")); }));
    for (auto& client : clients) {
        const FetchResult result = client.get();
        EXPECT_EQ(result.body, "together");
        // Every client must finish within kPrompt, which holds only if no answer waited out the
        // full guard.
        EXPECT_LT(result.elapsed, kPrompt);
    }
}
