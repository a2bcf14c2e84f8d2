/*
 * Computes CRC-32 over bytes or over a text's UTF-16LE form, and runs the RC4 cipher. Both CRC
 * routines share one byte table built on first use. The text routine also uses eight derived slice
 * tables to fold four characters per step, and converts the text to bytes when any character is
 * not a single UTF-16 unit. Rc4Init must set up a state before Rc4Crypt, whose calls then continue
 * one keystream.
 */
#include "foundation/Checksums.h"

#include "foundation/TextCodec.h"

#include <utility>

namespace {

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    return table;
}

// Slicing by eight: table k advances a byte's remainder by k more zero
// bytes, so eight bytes take eight independent look-ups instead of a chain.
using CrcSlices = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcSlices& CrcSliceTables()
{
    static const CrcSlices slices = [] {
        CrcSlices t{};
        t[0] = CrcTable();
        for (std::size_t k = 1; k < t.size(); ++k)
            for (std::size_t n = 0; n < 256; ++n)
                t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
        return t;
    }();
    return slices;
}

// A character that is one UTF-16 unit of the same value.
bool IsOneUnit(wchar_t c)
{
    // Excludes surrogate values and anything above 0xFFFF, which needs two UTF-16 units. The c >=
    // 0 test matters where wchar_t is signed.
    return c >= 0 && c < 0x10000 && (c < 0xD800 || c >= 0xE000);
}

} // namespace

std::uint32_t Crc32(const void* bytes, std::size_t count)
{
    const std::array<std::uint32_t, 256>& table = CrcTable();
    if (!bytes || count == 0)
        return 0;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32OfText(std::wstring_view text)
{
    // Text of single units (nearly every URL) is summed without a copy.
    for (wchar_t c : text) {
        if (!IsOneUnit(c))
            return Crc32(ToUtf16LeBytes(text));
    }
    if (text.empty())
        return 0;
    const CrcSlices& t = CrcSliceTables();
    const auto unit = [&text](std::size_t i) { return static_cast<std::uint32_t>(text[i]); };
    std::uint32_t crc = 0xFFFFFFFFu;
    std::size_t i = 0;
    // Four units are eight UTF-16LE bytes.
    for (; i + 4 <= text.size(); i += 4) {
        // The oldest of the eight bytes sits in low's lowest byte and has seven bytes still to
        // pass, hence table t[7]. For "abcde", four units go through here and "e" goes through the
        // tail loop.
        const std::uint32_t low = crc ^ (unit(i) | (unit(i + 1) << 16));
        const std::uint32_t high = unit(i + 2) | (unit(i + 3) << 16);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^
              t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; i < text.size(); ++i) {
        // Each leftover unit is two bytes, low byte first.
        crc = t[0][(crc ^ unit(i)) & 0xFF] ^ (crc >> 8);
        crc = t[0][(crc ^ (unit(i) >> 8)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void Rc4Init(const void* key, std::size_t keyLength, Rc4State& state)
{
    for (int n = 0; n < 256; ++n)
        state.s[n] = static_cast<std::uint8_t>(n);
    state.i = state.j = 0;
    if (!key || keyLength == 0)
        return;
    const auto* k = static_cast<const std::uint8_t*>(key);
    std::uint8_t j = 0;
    for (int n = 0; n < 256; ++n) {
        // The key repeats every keyLength bytes, and the byte cast wraps j modulo 256.
        j = static_cast<std::uint8_t>(j + state.s[n] + k[n % keyLength]);
        std::swap(state.s[n], state.s[j]);
    }
}

void Rc4Crypt(void* buffer, std::size_t length, Rc4State& state)
{
    auto* p = static_cast<std::uint8_t*>(buffer);
    std::uint8_t i = state.i, j = state.j;
    for (std::size_t n = 0; n < length; ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state.s[i]);
        std::swap(state.s[i], state.s[j]);
        p[n] ^= state.s[static_cast<std::uint8_t>(state.s[i] + state.s[j])];
    }
    // Written back so the next call resumes the keystream where this one stopped. Running the same
    // bytes again from the same starting state decrypts them.
    state.i = i;
    state.j = j;
}
