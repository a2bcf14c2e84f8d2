/*
 * Encodes text for form submission and decodes percent escapes back to text. UrlDecode scans the
 * text once, passing each "%XX" byte and each "%uXXXX" UTF-16 unit to an EscapeRuns. EscapeRuns
 * gathers consecutive escapes of one kind and converts each run in one go when a plain character,
 * a "%%" or an escape of the other kind arrives. Byte runs go through the given code page, and
 * unit runs through UTF-16.
 */
#include "foundation/UrlEncoding.h"

#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "platform/Locale.h"

namespace {

unsigned HexValue(wchar_t c)
{
    // Only called on characters IsHexDigit accepted, so anything that is not a digit or lower case
    // is taken as 'A' to 'F'.
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return c - L'A' + 10;
}

// The value of count hex digits at text[at], or -1 when they are not all there.
long ReadHex(std::wstring_view text, std::size_t at, std::size_t count)
{
    // Example: "%4" at the end has only one of its two digits and gives -1, as does "%4G".
    if (text.size() - at < count)
        return -1;
    long value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (!IsHexDigit(text[k]))
            return -1;
        value = value * 16 + HexValue(text[k]);
    }
    return value;
}

// Example: byte 0xE9 gives "%E9", or "%e9" with lowerCase.
void AppendEscape(std::wstring& out, unsigned byte, bool lowerCase = false)
{
    const wchar_t* digits = lowerCase ? L"0123456789abcdef" : L"0123456789ABCDEF";
    out.push_back(L'%');
    out.push_back(digits[(byte >> 4) & 0xF]);
    out.push_back(digits[byte & 0xF]);
}

// Collects consecutive escapes of one kind and converts them together, so a
// character spread over several bytes (or a surrogate pair over two "%u")
// comes out whole.
class EscapeRuns
{
public:
    EscapeRuns(std::wstring& out, std::uint32_t codePage) : m_out(out), m_codePage(codePage) {}

    // written is this byte's escape text, kept so that a run that cannot be decoded is put back as
    // it stood.
    void AddByte(unsigned char byte, std::wstring_view written)
    {
        FlushUnits();
        m_bytes.push_back(static_cast<char>(byte));
        m_written.append(written);
    }
    void AddUnit(char16_t unit)
    {
        FlushBytes();
        m_units.push_back(unit);
    }
    void Flush()
    {
        FlushBytes();
        FlushUnits();
    }

private:
    void FlushBytes()
    {
        if (m_bytes.empty())
            return;
        // The keep-high-bytes code page turns ASCII bytes into characters and writes other bytes
        // back as lower-case escapes: "%41%E9" becomes "A%e9".
        if (m_codePage == kCodePageKeepHighBytes)
            AppendKeepingHighBytes();
        else if (std::wstring decoded; platform::DecodeBytes(m_codePage, m_bytes, decoded))
            m_out.append(decoded);
        else
            m_out.append(m_written);
        m_bytes.clear();
        m_written.clear();
    }
    void FlushUnits()
    {
        if (m_units.empty())
            return;
        // The run is converted whole, so a surrogate pair split over two "%u" escapes joins into
        // one character.
        m_out.append(FromUtf16(m_units));
        m_units.clear();
    }
    void AppendKeepingHighBytes()
    {
        for (unsigned char byte : m_bytes) {
            if (byte < 0x80)
                m_out.push_back(static_cast<wchar_t>(byte));
            else
                AppendEscape(m_out, byte, true);
        }
    }

    std::wstring& m_out;
    const std::uint32_t m_codePage;
    std::string m_bytes;
    std::wstring m_written; // the run's escapes as they stood
    std::u16string m_units;
};

} // namespace

bool IsHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

wchar_t HexDigit(unsigned value)
{
    return L"0123456789ABCDEF"[value & 0xF];
}

// Appends to output without clearing it; "a b" gives "a+b".
void UrlEncodeForm(std::wstring_view text, std::wstring& output)
{
    for (wchar_t c : text) {
        if (platform::IsAlnum(c)) {
            output.push_back(c);
        } else if (platform::IsSpace(c)) {
            output.push_back(L'+');
        } else if (static_cast<std::uint32_t>(c) <= 0xFF) {
            AppendEscape(output, static_cast<unsigned>(c));
        } else {
            // A character above U+00FF that reaches here has each of its UTF-8 bytes escaped:
            // U+20AC gives "%E2%82%AC".
            for (unsigned char byte : ToUtf8(std::wstring_view(&c, 1)))
                AppendEscape(output, byte);
        }
    }
}

void UrlDecode(std::wstring& text, std::uint32_t codePage)
{
    std::wstring out;
    out.reserve(text.size());
    EscapeRuns runs(out, codePage);
    const std::wstring_view in = text;
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] == L'%') {
            // wide marks a "%u" or "%U" escape, which is read below as four hex digits.
            const bool wide = i + 1 < in.size() && (in[i + 1] == L'u' || in[i + 1] == L'U');
            // "%%" ends any pending run and writes a single "%".
            if (i + 1 < in.size() && in[i + 1] == L'%') {
                runs.Flush();
                out.push_back(L'%');
                i += 2;
                continue;
            }
            // Example: "%u00E9" gives unit 0xE9 and skips six characters. A zero value or too few
            // digits falls through to the byte check, where "u" is not a hex digit, so the "%" is
            // kept as text.
            if (long unit = wide ? ReadHex(in, i + 2, 4) : -1; unit > 0) {
                runs.AddUnit(static_cast<char16_t>(unit));
                i += 6;
                continue;
            }
            // Example: "%41" gives byte 0x41. "%00" is not decoded, so its "%" is copied as text.
            if (long byte = ReadHex(in, i + 1, 2); byte > 0) {
                runs.AddByte(static_cast<unsigned char>(byte), in.substr(i, 3));
                i += 3;
                continue;
            }
        }
        // Any other character first flushes the pending run, so escapes on either side of it are
        // converted separately.
        runs.Flush();
        out.push_back(in[i++]);
    }
    runs.Flush();
    // The text is replaced only by a non-empty result.
    if (!out.empty())
        text = std::move(out);
}
