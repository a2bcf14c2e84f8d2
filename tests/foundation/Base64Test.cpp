/*
 * Checks Base64Encode and Base64Decode against the standard test vectors in both directions. Also
 * covers the optional line length, which breaks the output with CR LF, and decoding that drops any
 * character outside the alphabet.
 */
#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <string>

TEST(Base64, PublishedVectorsBothWays)
{
    const struct
    {
        std::string plain, encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00\x3e", 4), "//4APg=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded) << c.encoded;
        EXPECT_EQ(Base64Decode(c.encoded), c.plain) << c.encoded;
    }
}

TEST(Base64, LinesOf76JoinedByCrLf)
{
    const std::string bytes(120, '\x5a');
    const std::string text = Base64Encode(bytes, 76);
    // 120 bytes encode to 160 characters: two lines of 76, each followed by CR LF, and 8
    // characters left over.
    ASSERT_EQ(text.size(), 76u + 2 + 76 + 2 + 8);
    EXPECT_EQ(text.substr(76, 2), "\r\n");
    EXPECT_EQ(text.substr(154, 2), "\r\n");
    EXPECT_EQ(text.find('\r', 156), std::string::npos);
    // Exactly one full line: no break after it.
    EXPECT_EQ(Base64Encode(std::string(57, 'x'), 76).size(), 76u);
    EXPECT_EQ(Base64Decode(text), bytes);
}

TEST(Base64, DecodingSkipsWhatIsNotInTheAlphabet)
{
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64Decode(" Z m\t9v!YmE=\n"), "fooba");
    EXPECT_EQ(Base64Decode("\r\n=*?"), "");
    // A lone trailing character carries too few bits for a byte.
    EXPECT_EQ(Base64Decode("Zm9vY"), "foo");
}
