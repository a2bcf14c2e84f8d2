/*
 * Checks ReadPackedDownload against update files made by the test helpers and by the packing tool,
 * using the test public key.
 */
#include "foundation/PackedDataFile.h"
#include "foundation/DataFileSignature.h"
#include "tests/support/UpdateFiles.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string kText = "<SearchEngines count=\"1\"><Engine csName=\"x\"/></SearchEngines>";

} // namespace

// The build trusts the test key, whose files read back to their text.
TEST(PackedDataFile, ASignedFileReadsBackToItsText)
{
    // The test key must be 32 bytes long.
    ASSERT_EQ(UpdatePublicKey().size(), 32u);
    std::string text;
    ASSERT_TRUE(ReadPackedDownload(MakeUpdateFile(kText), UpdatePublicKey(), text));
    EXPECT_EQ(text, kText);
}

// Every check refuses its fault, and a refused file leaves no text.
TEST(PackedDataFile, EachFaultIsRefused)
{
    // Pairs each fault with a name for the failure message.
    const struct
    {
        UpdateFileFault fault;
        const char* name;
    } cases[] = {
        {UpdateFileFault::FlippedByte, "flipped byte"},
        {UpdateFileFault::BadSignature, "bad signature"},
        {UpdateFileFault::BadCrc, "bad CRC"},
        {UpdateFileFault::EightBytes, "8 bytes"},
        {UpdateFileFault::BadZlib, "bad zlib"},
        {UpdateFileFault::BadLength, "bad length"},
    };
    for (const auto& c : cases) {
        // The text starts non-empty, so the check below shows that a refused file clears it.
        std::string text = "left over";
        EXPECT_FALSE(ReadPackedDownload(MakeUpdateFile(kText, c.fault), UpdatePublicKey(), text))
            << c.name;
        EXPECT_TRUE(text.empty()) << c.name;
    }
    std::string text;
    // An empty download and an empty key are both refused.
    EXPECT_FALSE(ReadPackedDownload("", UpdatePublicKey(), text));
    EXPECT_FALSE(ReadPackedDownload(MakeUpdateFile(kText), "", text)) << "a build without a key";
}

// The packing tool writes what the program reads.
TEST(PackedDataFile, ThePackingToolWritesAReadableFile)
{
    const std::string dir = ::testing::TempDir();
    const std::string input = dir + "zelk-pack-in.xml";
    const std::string output = dir + "zelk-pack-out.bin";
    std::ofstream(input, std::ios::binary) << kText;
    // The tool takes a key file, an input and an output, in that order.
    const std::string command = std::string(TestPath(ZELK_PACK_TOOL)) + " " + TestPath(ZELK_TEST_FIXTURES) +
                                "/update/test-update-key.pem " + input + " " + output;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(output, std::ios::binary);
    std::ostringstream packed;
    packed << in.rdbuf();
    std::string text;
    ASSERT_TRUE(ReadPackedDownload(packed.str(), UpdatePublicKey(), text));
    EXPECT_EQ(text, kText);
    // The input XML is given in place of the key, so the tool must exit with a nonzero status; its
    // error text is discarded.
    const std::string refused =
        std::string(TestPath(ZELK_PACK_TOOL)) + " " + input + " " + input + " " + output + " 2>/dev/null";
    EXPECT_NE(std::system(refused.c_str()), 0) << "a key that is no key";
}
