/*
 * Runs a local raw TCP server through the curl fetch helper. The first test gives each path a
 * canned reply and an ending (close, hold or reset), then checks the curl code, HTTP status, body
 * size and elapsed time of each fetch. The second test holds two connections open and checks that
 * destroying the server returns within three seconds, after which both clients see no reply.
 */
#include "tests/support/RawTcpServer.h"
#include "tests/support/CurlFetch.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;

TEST(RawTcpServer, CutAndHeldAnswersFailTheTransfer)
{
    RawTcpServer server("127.0.0.3");
    using Ending = RawTcpServer::Ending;
    // Content-Length 4 matches the four body bytes, so curl reads a complete reply and ends with
    // CURLE_OK when the server closes.
    const std::string exact = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody";
    server.SetReply("/exact", exact, Ending::Close);
    server.SetReply("/idle", "", Ending::Hold);
    // The header block has no closing blank line, so curl waits for more headers until its
    // timeout, yet the case still expects status 200 from the status line alone.
    server.SetReply("/headers-only", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n", Ending::Hold);
    // The cases below expect only 100 body bytes from this reply; closing early gives
    // CURLE_PARTIAL_FILE, and the reset path gives CURLE_RECV_ERROR instead.
    server.SetReply("/early-close", RawTcpServer::CutAnswer(1000, 100), Ending::Close);
    server.SetReply("/reset", RawTcpServer::CutAnswer(1000, 100), Ending::Reset);
    // No bytes at all before the close, so curl reports CURLE_GOT_NOTHING with status 0.
    server.SetReply("/nothing", "", Ending::Close);
    // Held answers end by the client's short time; the others end by
    // themselves, however long a busy machine takes to send them.
    struct Case
    {
        // May carry a query, as "/exact?q=1" does, which still gets the "/exact" reply; a path
        // with no reply gets 404.
        std::string path;
        std::chrono::milliseconds timeout;
        CURLcode code;
        long status;
        std::size_t bodySize;
    } cases[] = {
        {"/exact?q=1", kHangGuard, CURLE_OK, 200, 4},
        {"/unknown", kHangGuard, CURLE_OK, 404, 0},
        {"/idle", 300ms, CURLE_OPERATION_TIMEDOUT, 0, 0},
        {"/headers-only", 2s, CURLE_OPERATION_TIMEDOUT, 200, 0},
        {"/early-close", kHangGuard, CURLE_PARTIAL_FILE, 200, 100},
        {"/reset", kHangGuard, CURLE_RECV_ERROR, 200, 100},
        {"/nothing", kHangGuard, CURLE_GOT_NOTHING, 0, 0},
    };
    for (const Case& c : cases) {
        FetchOptions options;
        options.timeout = c.timeout;
        const FetchResult result = Fetch(server.Url(c.path), options);
        EXPECT_EQ(result.code, c.code) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.body.size(), c.bodySize) << c.path;
        // Allows 3s of slack over each case's own timeout, so "/idle" must end before 3.3s.
        EXPECT_LT(result.elapsed, c.timeout + 3s) << c.path;
    }
}

TEST(RawTcpServer, StopsPromptlyWithConnectionsHeld)
{
    // Held by pointer so reset() below destroys it at a measured moment while both fetches still
    // wait.
    auto server = std::make_unique<RawTcpServer>();
    server->SetReply("/idle", "", RawTcpServer::Ending::Hold);
    FetchOptions patient;
    patient.timeout = kHangGuard;
    // Each fetch runs on its own thread with the long timeout, so only the server's shutdown can
    // end it within the three seconds checked below.
    auto first =
        std::async(std::launch::async, [&] { return Fetch(server->Url("/idle"), patient); });
    auto second =
        std::async(std::launch::async, [&] { return Fetch(server->Url("/idle"), patient); });
    // Both requests must have arrived first, so the shutdown meets two held connections rather
    // than racing the connects.
    ASSERT_TRUE(server->WaitForRequests(2, kHangGuard));
    const auto start = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The server closed without sending a byte, so curl sees nothing rather than a timeout.
    EXPECT_EQ(first.get().code, CURLE_GOT_NOTHING);
    EXPECT_EQ(second.get().code, CURLE_GOT_NOTHING);
}
