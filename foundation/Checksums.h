#pragma once
// CRC-32 (the checksum of ZIP and zlib) and the RC4 stream cipher.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

std::uint32_t Crc32(const void* bytes, std::size_t count);
inline std::uint32_t Crc32(std::string_view bytes) { return Crc32(bytes.data(), bytes.size()); }
// CRC-32 of the text's UTF-16LE bytes; 0 for an empty text. This keys result
// rows and domain ids, so it must match what other copies of the program store.
std::uint32_t Crc32OfText(std::wstring_view text);

// The RC4 state: the permutation, then the indexes i and j.
struct Rc4State
{
    std::array<std::uint8_t, 256> s{};
    std::uint8_t i = 0;
    std::uint8_t j = 0;
};

// Key schedule over 1 to 255 key bytes; an empty key leaves the identity.
void Rc4Init(const void* key, std::size_t keyLength, Rc4State& state);
// XORs the buffer in place with the keystream; successive calls continue one stream.
void Rc4Crypt(void* buffer, std::size_t length, Rc4State& state);
