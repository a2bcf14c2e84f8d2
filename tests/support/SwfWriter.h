#pragma once
// Writes Flash movies byte by byte for the converter's tests, since no SWF
// tool is packaged: the FWS or CWS header with its version and frame
// rectangle, tags with short or long headers, and the tag bodies the
// converter reads (fonts, texts, edit texts, actions). Nothing here checks
// what it writes: hostile movies are made with the same calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The bytes of one tag's body, little-endian, with a bit writer for the
// bit-packed fields (most significant bit first).
class SwfBytes
{
public:
    SwfBytes& U8(unsigned value);
    SwfBytes& U16(unsigned value);
    SwfBytes& U32(std::uint32_t value);
    SwfBytes& Raw(std::string_view bytes);
    // The text and its terminating zero.
    SwfBytes& String(std::string_view text);
    SwfBytes& Bits(unsigned count, std::uint32_t value);
    // Pads the bit writer to the next byte.
    SwfBytes& Align();
    // An empty rectangle and an identity matrix, each one byte.
    SwfBytes& EmptyRect();
    SwfBytes& EmptyMatrix();

    const std::string& Data() const { return m_data; }
    std::size_t Size() const { return m_data.size(); }

private:
    std::string m_data;
    unsigned m_bitCount = 0; // bits used in the last byte
};

class SwfWriter
{
public:
    // A tag; long forces the 32-bit length form; length overrides the
    // length the header states.
    SwfWriter& Tag(unsigned code, const SwfBytes& body, bool longHeader = false);
    SwfWriter& TagWithLength(unsigned code, const SwfBytes& body, std::uint32_t length);
    // The movie: header, frame rectangle, rate and count, the tags and an
    // End tag (unless without). lengthField overrides the header's length.
    std::string Movie(unsigned version, bool compressed, bool withEnd = true) const;
    std::string Movie(unsigned version, bool compressed, std::uint32_t lengthField) const;

    // Bodies of the tags the converter reads.
    // DefineFont2 whose glyphs are empty shapes; gap puts bytes between the
    // last shape and the code table, so the shapes do not end there.
    static SwfBytes Font2(unsigned id, const std::vector<std::uint16_t>& codes, bool wideCodes,
                          unsigned gap = 0);
    // DefineText (DefineText2 with alpha) in font: each line is a run of
    // glyph indexes set at its own Y.
    static SwfBytes Text(unsigned id, unsigned font,
                         const std::vector<std::vector<unsigned>>& lines, bool alpha = false);
    // DefineEditText with the given flags word and initial text.
    static SwfBytes EditText(unsigned id, unsigned flags, std::string_view text);
    // Actions: GetURL, ConstantPool and Push of strings, then the end code.
    static SwfBytes GetUrl(std::string_view url);
    static SwfBytes ConstantPool(const std::vector<std::string>& strings);
    static SwfBytes Push(const std::vector<std::string>& strings);

private:
    std::string Body(bool withEnd) const;
    static std::string Wrap(unsigned version, bool compressed, std::string body,
                            std::uint32_t lengthField);

    std::string m_tags;
};
