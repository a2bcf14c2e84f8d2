/*
 * Checks that copying a settings file from one descriptor to another leaves out the elements
 * holding passwords and proxy logins, and any element too long to inspect, while keeping the rest
 * of the text. Copy passes a string through the real function by way of two temporary files and
 * returns everything the target holds. ReadFixture loads a fixture's bytes.
 */
#include "app/CopySettingsWithoutSecrets.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string Copy(const std::string& in)
{
    std::FILE* source = std::tmpfile();
    std::FILE* target = std::tmpfile();
    std::fwrite(in.data(), 1, in.size(), source);
    // Flushed and then rewound because the function gets only the descriptor, whose file must
    // already hold the bytes and be read from offset 0.
    std::fflush(source);
    ::lseek(::fileno(source), 0, SEEK_SET);
    EXPECT_TRUE(CopySettingsWithoutSecrets(::fileno(source), ::fileno(target)));
    // Seeking to the end gives the target's size, and pread then reads from offset 0 whatever the
    // file position is.
    std::string out(static_cast<std::size_t>(::lseek(::fileno(target), 0, SEEK_END)), '\0');
    ::pread(::fileno(target), out.data(), out.size(), 0);
    std::fclose(source);
    std::fclose(target);
    return out;
}

std::string ReadFixture(const char* name)
{
    std::string bytes;
    std::FILE* file = std::fopen((std::string(TestPath(ZELK_TEST_FIXTURES "/app/")) + name).c_str(), "rb");
    char block[4096];
    // A file that fails to open leaves file null, so the loop does not run and the result is an
    // empty string.
    for (std::size_t n; file && (n = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, n);
    if (file)
        std::fclose(file);
    return bytes;
}

} // namespace

TEST(CopySettingsWithoutSecrets, LeavesOutPasswordsAndProxyLogins)
{
    const std::string out = Copy(ReadFixture("Zelk3_LastProject_secrets.xml"));
    for (const char* secret : {"s3cret-one", "s3cret-two", "s3cret-three"})
        EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    for (const char* kept :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "name=\"AuthBasicLogin\" sValue=\"alice\"",
          "sValue=\"http://example.test/a?b=1&amp;c=&gt;2\"", "sValue='quoted > inside'/>",
          "name=\"ScanEmail\" bValue=\"1\"/>", "</Zelk_Settings>"})
        EXPECT_NE(out.find(kept), std::string::npos) << kept;
}

TEST(CopySettingsWithoutSecrets, AnElementTooLongToInspectIsLeftOut)
{
    const std::string longValue(20000, 'a');
    const std::string in = "<A x=\"1\"/>\n<B v=\"" + longValue + "\"/>\n<C/>";
    // B's 20000-byte value is past what gets inspected, so B is dropped but the newline after it
    // stays, which leaves two newlines between A and C.
    EXPECT_EQ(Copy(in), "<A x=\"1\"/>\n\n<C/>");
    EXPECT_EQ(Copy("<A/><B name=\"cut off"), "<A/>");
}
