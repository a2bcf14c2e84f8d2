/*
 * Converts between wide strings holding one code point per unit and UTF-16, UTF-16LE bytes and
 * UTF-8. Every encoder passes code points through Sanitize. Both UTF-16 decoders share DecodeUtf16
 * through an accessor that yields unit i, so pair joining and lone-surrogate handling are the same
 * for both. The UTF-8 paths scan ASCII runs in wide words before falling back to per-character
 * work.
 */
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

char32_t Sanitize(char32_t c)
{
    // A negative wchar_t cast to char32_t lands above U+10FFFF. Like a surrogate, it becomes
    // U+FFFD, so no encoder emits an out-of-range sequence.
    return (IsSurrogate(c) || c > 0x10FFFF) ? kReplacement : c;
}

// The units before the first that is not ASCII, four units at a time.
std::size_t AsciiPrefix(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == 4);
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t pairs[2];
        std::memcpy(pairs, text.data() + i, sizeof pairs);
        // Each 64-bit word holds two 32-bit units, and the mask keeps every bit above 0x7F in both
        // halves. Any nonzero result means a non-ASCII unit, which the unit loop below then
        // pinpoints.
        if ((pairs[0] | pairs[1]) & 0xFFFFFF80FFFFFF80u)
            break;
    }
    while (i < n && static_cast<std::uint32_t>(text[i]) < 0x80)
        ++i;
    return i;
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    c = Sanitize(c);
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Example: U+1F600 leaves 0xF600, giving high unit 0xD83D (0xD800 + 0x3D) and low unit
        // 0xDE00 (0xDC00 + 0x200).
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

template <typename Units>
std::wstring DecodeUtf16(const Units& units, std::size_t count)
{
    std::wstring out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = units(i);
        // A high surrogate joins only with an immediately following low one. A high surrogate at
        // the end, or followed by anything else, becomes U+FFFD, and the next unit is decoded on
        // its own.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
            char32_t low = units(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(IsSurrogate(c) ? kReplacement : c));
    }
    return out;
}

} // namespace

std::u16string ToUtf16(std::wstring_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        AppendUtf16(out, static_cast<char32_t>(c));
    return out;
}

std::wstring FromUtf16(std::u16string_view text)
{
    return DecodeUtf16([&](std::size_t i) { return static_cast<char32_t>(text[i]); }, text.size());
}

std::string ToUtf16LeBytes(std::wstring_view text)
{
    std::u16string units = ToUtf16(text);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::wstring FromUtf16LeBytes(std::string_view bytes)
{
    auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    return DecodeUtf16(unit, bytes.size() / 2);
}

std::string ToUtf8(std::wstring_view text)
{
    // A leading ASCII run (often the whole text) is copied unit for byte.
    const std::size_t ascii = AsciiPrefix(text);
    std::string out(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii));
    if (ascii == text.size())
        return out;
    out.reserve(text.size() + 8);
    for (wchar_t wc : text.substr(ascii)) {
        char32_t c = Sanitize(static_cast<char32_t>(wc));
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Example: U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::wstring FromUtf8(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    // A byte gives at most one unit: the text is written in place, then cut.
    std::wstring out(n, L'\0');
    wchar_t* const dst = out.data();
    std::size_t i = 0;
    std::size_t o = 0;
    while (i < n) {
        // ASCII (often the whole page) goes eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, src + i, 8);
            // Any byte with its top bit set stops the fast copy, and that word is then handled
            // byte by byte from i.
            if (word & 0x8080808080808080u)
                break;
            for (std::size_t k = 0; k < 8; ++k)
                dst[o + k] = src[i + k];
            i += 8;
            o += 8;
        }
        if (i == n)
            break;
        const unsigned char b = src[i];
        int extra;
        char32_t c, min;
        if (b < 0x80) {
            dst[o++] = b;
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            dst[o++] = static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        int k = 1;
        // The loop stops at the first byte that is not a continuation, or at the end of input. k
        // is left as the number of bytes consumed, lead included.
        for (; k <= extra && i + k < n && (src[i + k] & 0xC0) == 0x80; ++k)
            c = (c << 6) | (src[i + k] & 0x3F);
        // A broken sequence: one replacement for the bytes consumed so far.
        const bool broken = k <= extra || c < min || c > 0x10FFFF || IsSurrogate(c);
        // Example: E2 82 41 stops with k = 2, so E2 82 become one U+FFFD and 41 is read again as
        // 'A'. C0 80 decodes to 0, below min 0x80, and is replaced whole.
        dst[o++] = static_cast<wchar_t>(broken ? kReplacement : c);
        i += static_cast<std::size_t>(k);
    }
    out.resize(o);
    return out;
}
