/*
 * Converts between Windows-1252 bytes and wide characters, one byte per character both ways, with
 * the 32-entry table covering bytes 80..9F, the only range where the mapping differs from Latin-1.
 * Decoding looks each byte up directly; encoding passes Latin-1 characters through and searches
 * the table for the rest.
 */
#include "platform/Windows1252.h"

#include <array>

namespace platform {

namespace {

// The bytes 80..9F; the rest are the Latin-1 characters of the same number.
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

wchar_t CharOfByte(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : static_cast<wchar_t>(b);
}

char ByteOfChar(wchar_t c)
{
    if ((c >= 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    // Anything neither in those ranges nor in the table becomes one '?' byte; for example U+0080
    // is not in the table and gives '?', while U+20AC gives byte 0x80.
    return '?';
}

} // namespace

std::wstring DecodeWindows1252(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.push_back(CharOfByte(static_cast<unsigned char>(b)));
    return out;
}

std::string EncodeWindows1252(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out.push_back(ByteOfChar(c));
    return out;
}

} // namespace platform
