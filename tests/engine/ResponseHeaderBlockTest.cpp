/*
 * Feeds header lines one at a time into ResponseHeaderBlock and checks which block it keeps: the
 * status, the trimmed text and value lookup, and whether a WWW-Authenticate header offers Basic
 * authentication.
 */
#include "engine/ResponseHeaderBlock.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

ResponseHeaderBlock Feed(std::initializer_list<const char*> lines)
{
    ResponseHeaderBlock block;
    for (const char* line : lines)
        block.AddLine(line);
    return block;
}

TEST(ResponseHeaderBlock, OnlyTheFinalResponseIsKept)
{
    const ResponseHeaderBlock block =
        Feed({"HTTP/1.1 100 Continue\r\n", "X-Interim: 1\r\n", "\r\n", "HTTP/1.1 404 Not Found\r\n",
              "content-type:  text/html \r\n", "\r\n"});
    // The 100 Continue block is dropped. Lookup ignores the name's case, trims the value and drops
    // trailing spaces from Text, but keeps the double space inside the line.
    EXPECT_TRUE(block.IsFinal());
    EXPECT_EQ(block.Status(), 404);
    EXPECT_EQ(block.Text(), "HTTP/1.1 404 Not Found\r\ncontent-type:  text/html\r\n");
    EXPECT_EQ(block.Value("Content-Type"), "text/html");
    EXPECT_EQ(block.Value("X-Interim"), "");
}

TEST(ResponseHeaderBlock, LinesOutsideAStatusBlockAreNotKept)
{
    // Without an HTTP status line, nothing is kept.
    const ResponseHeaderBlock block = Feed({"220 FTP server ready\r\n", "Content-Length: 5\r\n"});
    EXPECT_FALSE(block.IsFinal());
    EXPECT_EQ(block.Status(), 0);
    EXPECT_EQ(block.Text(), "");
}

TEST(ResponseHeaderBlock, BasicChallengeIsFoundAmongSchemes)
{
    const struct
    {
        // Basic must be a scheme of the WWW-Authenticate header: second in a list counts, but
        // inside a realm value, as part of another word or under Proxy-Authenticate it does not.
        const char* challenge;
        bool basic;
    } cases[] = {
        {"WWW-Authenticate: Basic realm=\"x\"\r\n", true},
        {"WWW-Authenticate: Negotiate, basic realm=\"x\"\r\n", true},
        {"WWW-Authenticate: Digest realm=\"basic\"\r\n", false},
        {"WWW-Authenticate: NotBasic\r\n", false},
        {"Proxy-Authenticate: Basic realm=\"x\"\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.challenge);
        EXPECT_EQ(Feed({"HTTP/1.1 401 Unauthorized\r\n", c.challenge, "\r\n"}).OffersBasicAuth(),
                  c.basic);
    }
}

} // namespace
