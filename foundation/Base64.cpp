#include "foundation/Base64.h"

#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

void AppendBroken(std::string& out, char c, std::size_t lineLength, std::size_t& column)
{
    if (lineLength && column == lineLength) {
        out += "\r\n";
        column = 0;
    }
    out.push_back(c);
    ++column;
}

} // namespace

std::string Base64Encode(std::string_view bytes, std::size_t lineLength)
{
    std::string out;
    const std::size_t chars = (bytes.size() + 2) / 3 * 4;
    out.reserve(chars + (lineLength ? chars / lineLength * 2 : 0));
    std::size_t column = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
            AppendBroken(out, c, lineLength, column);
        }
    }
    return out;
}

std::string Base64Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int sextet = SextetOf(c);
        if (sextet < 0)
            continue;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}
