#include "foundation/UnpackData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace {

std::string Deflate(const std::string& bytes)
{
    uLongf length = compressBound(bytes.size());
    std::string out(length, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
              Z_OK);
    out.resize(length);
    return out;
}

std::string SizeField(std::uint32_t size)
{
    std::string field;
    for (int i = 0; i < 4; ++i)
        field.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    return field;
}

std::string Pack(const std::string& bytes)
{
    return SizeField(bytes.size()) + Deflate(bytes);
}

std::string SampleBytes(std::size_t length)
{
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i)
        bytes.push_back(static_cast<char>((i * 7919) % 251));
    return bytes;
}

} // namespace

TEST(UnpackData, RoundTripUpToTheLimit)
{
    for (std::size_t length : {std::size_t{1}, std::size_t{5000}, std::size_t{kMaxUnpackedSize}}) {
        const std::string bytes = SampleBytes(length);
        std::string out;
        ASSERT_TRUE(UnpackData(Pack(bytes), out)) << length;
        EXPECT_EQ(out, bytes) << length;
    }
}

TEST(UnpackData, SizeFieldAboveTheContentGivesWhatWasProduced)
{
    const std::string bytes = SampleBytes(300);
    std::string out;
    ASSERT_TRUE(UnpackData(SizeField(1000) + Deflate(bytes), out));
    EXPECT_EQ(out, bytes);
}

TEST(UnpackData, BadBuffersAreRefused)
{
    const std::string bytes = SampleBytes(4000);
    const std::string stream = Deflate(bytes);
    std::string corrupt = stream;
    corrupt[corrupt.size() / 2] ^= 0x5A;
    corrupt[corrupt.size() / 2 + 1] ^= 0x3C;
    struct Row
    {
        const char* what;
        std::string packed;
    } rows[] = {
        {"empty", ""},
        {"size field only", SizeField(10)},
        {"size 0", SizeField(0) + stream},
        {"size above the limit", SizeField(kMaxUnpackedSize + 1) + stream},
        {"size far above the limit", SizeField(0xFFFFFFFFu) + stream},
        {"size below the content", SizeField(bytes.size() - 1) + stream},
        {"truncated stream", SizeField(bytes.size()) + stream.substr(0, stream.size() / 2)},
        {"corrupt stream", SizeField(bytes.size()) + corrupt},
        {"not a stream", SizeField(bytes.size()) + "plain text, not deflated"},
    };
    for (const Row& r : rows) {
        std::string out = "stale";
        EXPECT_FALSE(UnpackData(r.packed, out)) << r.what;
        EXPECT_TRUE(out.empty()) << r.what;
    }
}
