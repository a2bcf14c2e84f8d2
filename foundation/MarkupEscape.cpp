/*
 * Copies the UTF-8 bytes one at a time and writes the four markup characters as references every
 * time, and the apostrophe and control bytes only when the flags ask. Bytes of multi-byte
 * characters are 0x80 or above, so they pass through unchanged.
 */
#include "foundation/MarkupEscape.h"

std::string EscapeMarkup(std::string_view utf8, unsigned flags)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += (flags & kEscapeApostrophe) ? "&#39;" : "'";
            break;
        default:
            if (byte < 0x20 && (flags & kEscapeControls)) {
                out += "&#x";
                // Bytes 0x10 to 0x1F take two hex digits and lower bytes take one, so 0x1B gives
                // "&#x1B;" and 0x09 gives "&#x9;".
                if (byte >= 0x10)
                    out.push_back('1');
                out.push_back(hex[byte & 0xF]);
                out.push_back(';');
            } else {
                out.push_back(c);
            }
        }
    }
    return out;
}
