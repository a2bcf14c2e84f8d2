/*
 * Converts text between the program's wide strings and Duktape's CESU-8 byte strings, going
 * through UTF-16 in both directions. ToCesu8 writes each UTF-16 unit as its own one-to-three-byte
 * sequence. FromCesu8 reads those sequences back into units and puts U+FFFD in place of each byte
 * that starts no complete sequence. PushText and ToText wrap the two conversions around Duktape's
 * value stack.
 */
#include "processing/scripting/DuktapeText.h"

#include "platform/TextCodec.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes a single UTF-16 unit, so three bytes is the most it needs. A surrogate pair becomes two
// three-byte sequences: U+1F600 arrives as units D83D and DE00 and takes six bytes, where UTF-8
// would take four.
void AppendUnit(std::string& out, char32_t unit)
{
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

// The length of the sequence a lead byte starts and its payload bits; 0 for
// a byte that starts none.
int SequenceLength(unsigned char lead, char32_t& bits)
{
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

void AppendUtf16(std::u16string& out, char32_t code)
{
    // A four-byte sequence can carry up to 21 bits, so values past U+10FFFF get the replacement.
    // For example, 0x1F600 minus 0x10000 is 0xF600, which gives units 0xD800+0x3D = D83D and
    // 0xDC00+0x200 = DE00.
    if (code > 0x10FFFF) {
        out.push_back(static_cast<char16_t>(kReplacement));
    } else if (code > 0xFFFF) {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
}

} // namespace

std::string ToCesu8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : ToUtf16(text))
        AppendUnit(out, unit);
    return out;
}

std::wstring FromCesu8(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = SequenceLength(static_cast<unsigned char>(bytes[i]), code);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte is consumed on failure, so decoding resumes at the very next byte. A
        // sequence E2 82 cut off at the end therefore yields two U+FFFD, one for each byte.
        if (!valid) {
            units.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        AppendUtf16(units, code);
        i += static_cast<std::size_t>(length);
    }
    return FromUtf16(units);
}

void PushText(duk_context* ctx, std::wstring_view text)
{
    const std::string bytes = ToCesu8(text);
    duk_push_lstring(ctx, bytes.data(), bytes.size());
}

std::wstring ToText(duk_context* ctx, duk_idx_t index)
{
    duk_size_t length = 0;
    const char* bytes = duk_safe_to_lstring(ctx, index, &length);
    return FromCesu8(std::string_view(bytes, length));
}
