/*
 * PackBody puts the unpacked length before a zlib stream, and EncipherBody enciphers that with RC4
 * and appends a CRC-32. ReadPackedDownload checks the seal and the CRC, then deciphers, unpacks
 * and compares the length. The key is rebuilt from the same constants on each call, so Crypt both
 * enciphers and deciphers.
 */
#include "foundation/PackedDataFile.h"

#include "foundation/Checksums.h"
#include "foundation/DataFileSignature.h"
#include "foundation/UnpackData.h"

#include <zlib.h>

#include <cstdint>

namespace {

constexpr std::size_t kTrailerSize = 4;
// Files of this size or less (before the seal) hold no body.
constexpr std::size_t kSmallestRefused = 8;

// Built when needed rather than stored as one literal.
std::string CipherKey()
{
    std::string key;
    std::uint32_t x = 0x5A3C7234;
    for (int i = 0; i < 16; ++i) {
        x = x * 1103515245u + 12345u;
        key.push_back(static_cast<char>(x >> 16));
    }
    return key;
}

void Crypt(std::string& bytes)
{
    const std::string key = CipherKey();
    Rc4State state;
    Rc4Init(key.data(), key.size(), state);
    Rc4Crypt(bytes.data(), bytes.size(), state);
}

void AppendLittleEndian(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

std::uint32_t ReadLittleEndian(std::string_view bytes)
{
    std::uint32_t value = 0;
    // Builds the value from the highest byte down, so bytes 34 12 00 00 give 0x1234; only the
    // first four bytes are read.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

bool ReadPackedDownload(std::string_view file, std::string_view publicKey, std::string& text)
{
    text.clear();
    // Requires at least 9 bytes before the seal, so the 4-byte trailer always leaves a non-empty
    // body to slice.
    if (file.size() <= kDataFileSignatureSize + kSmallestRefused ||
        !VerifyDataFileSignature(file, publicKey))
        return false;
    const std::string_view packed = file.substr(0, file.size() - kDataFileSignatureSize);
    const std::string_view body = packed.substr(0, packed.size() - kTrailerSize);
    // The CRC covers the enciphered body, so it is checked before deciphering.
    if (Crc32(body) != ReadLittleEndian(packed.substr(body.size())))
        return false;
    // The trailer is deciphered along with the body and then cut off; the keystream over the body
    // bytes is the same either way.
    std::string plain(packed);
    Crypt(plain);
    plain.resize(body.size());
    // A length that does not match the stream marks a broken file.
    if (!UnpackData(plain, text) || text.size() != ReadLittleEndian(plain)) {
        text.clear();
        return false;
    }
    return true;
}

std::string PackBody(std::string_view text)
{
    uLongf length = compressBound(text.size());
    std::string stream(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &length,
                  reinterpret_cast<const Bytef*>(text.data()), text.size(),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    stream.resize(length);
    std::string body;
    AppendLittleEndian(body, static_cast<std::uint32_t>(text.size()));
    return body + stream;
}

std::string EncipherBody(std::string_view body)
{
    std::string packed(body);
    Crypt(packed);
    AppendLittleEndian(packed, Crc32(packed));
    return packed;
}
