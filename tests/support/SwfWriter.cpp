/*
 * SwfBytes appends little-endian integers, raw bytes, zero-terminated strings and
 * most-significant-bit-first bit fields to a string. Every byte-sized write resets the bit writer,
 * so bit fields after it start on a fresh byte. SwfWriter's static helpers build tag bodies with
 * SwfBytes, and Tag and TagWithLength append each one with a short or long header to m_tags. Movie
 * puts the frame header and an optional End tag around the tags, zlib-compresses that when asked,
 * and prefixes the signature, version and length.
 */
#include "tests/support/SwfWriter.h"

#include <zlib.h>

#include <stdexcept>

SwfBytes& SwfBytes::U8(unsigned value)
{
    // A byte write ends any partial bit byte, so the next Bits opens a new one.
    m_bitCount = 0;
    m_data.push_back(static_cast<char>(value & 0xFF));
    return *this;
}

SwfBytes& SwfBytes::U16(unsigned value)
{
    return U8(value).U8(value >> 8);
}

SwfBytes& SwfBytes::U32(std::uint32_t value)
{
    return U16(value & 0xFFFF).U16(value >> 16);
}

SwfBytes& SwfBytes::Raw(std::string_view bytes)
{
    m_bitCount = 0;
    m_data.append(bytes);
    return *this;
}

SwfBytes& SwfBytes::String(std::string_view text)
{
    return Raw(text).U8(0);
}

SwfBytes& SwfBytes::Bits(unsigned count, std::uint32_t value)
{
    // Walks value from bit count-1 down to bit 0, opening a new zero byte whenever none is open or
    // the open one is full. Example from a fresh state: Bits(5, 0b10110) pushes one byte and sets
    // 0x80, 0x20 and 0x10, giving 0xB0 with 5 bits used.
    for (unsigned i = count; i-- > 0;) {
        if (m_bitCount == 0 || m_bitCount == 8) {
            m_data.push_back(0);
            m_bitCount = 0;
        }
        if ((value >> i) & 1u)
            m_data.back() = static_cast<char>(m_data.back() | (0x80 >> m_bitCount));
        ++m_bitCount;
    }
    return *this;
}

SwfBytes& SwfBytes::Align()
{
    // The partial byte keeps its zero padding; resetting the count makes the next Bits open a new
    // byte.
    m_bitCount = 0;
    return *this;
}

SwfBytes& SwfBytes::EmptyRect()
{
    // A field width of zero and no coordinates: five zero bits padded to one byte.
    return Bits(5, 0).Align();
}

SwfBytes& SwfBytes::EmptyMatrix()
{
    // Two zero flags and a zero 5-bit field: seven bits, padded to one byte.
    return Bits(1, 0).Bits(1, 0).Bits(5, 0).Align();
}

SwfWriter& SwfWriter::Tag(unsigned code, const SwfBytes& body, bool longHeader)
{
    const std::size_t size = body.Size();
    // The short header's 6-bit length reaches only 0x3E, because 0x3F marks the long form, so
    // bodies of 0x3F bytes or more switch to it.
    if (longHeader || size >= 0x3F)
        return TagWithLength(code, body, static_cast<std::uint32_t>(size));
    SwfBytes header;
    // The code goes in the high 10 bits and the size in the low 6. Example: code 12 and a 10-byte
    // body give 0x030A, written as 0A 03.
    header.U16(code << 6 | static_cast<unsigned>(size));
    m_tags += header.Data() + body.Data();
    return *this;
}

SwfWriter& SwfWriter::TagWithLength(unsigned code, const SwfBytes& body, std::uint32_t length)
{
    SwfBytes header;
    // The stated length need not match the body, so a test can write a header that disagrees with
    // its data.
    header.U16(code << 6 | 0x3F).U32(length);
    m_tags += header.Data() + body.Data();
    return *this;
}

std::string SwfWriter::Body(bool withEnd) const
{
    SwfBytes frame;
    // The frame rectangle, the rate 12<<8 (12 as 8.8 fixed point) and a frame count of 1; the two
    // zero bytes are an End tag with code 0 and length 0.
    frame.EmptyRect().U16(12 << 8).U16(1);
    return frame.Data() + m_tags + (withEnd ? std::string(2, '\0') : std::string());
}

std::string SwfWriter::Movie(unsigned version, bool compressed, bool withEnd) const
{
    const std::string body = Body(withEnd);
    // The length counts the 8 header bytes (signature, version, length) plus the uncompressed
    // body, because body is measured before Wrap compresses it.
    return Wrap(version, compressed, body, static_cast<std::uint32_t>(body.size() + 8));
}

std::string SwfWriter::Movie(unsigned version, bool compressed, std::uint32_t lengthField) const
{
    return Wrap(version, compressed, Body(true), lengthField);
}

std::string SwfWriter::Wrap(unsigned version, bool compressed, std::string body,
                            std::uint32_t lengthField)
{
    if (compressed) {
        // compressBound gives the largest possible output; compress then sets size to the real
        // length, which trims packed.
        uLongf size = compressBound(body.size());
        std::string packed(size, '\0');
        if (compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(body.data()), body.size()) != Z_OK)
            throw std::runtime_error("zlib");
        packed.resize(size);
        body = packed;
    }
    SwfBytes header;
    header.Raw(compressed ? "CWS" : "FWS").U8(version).U32(lengthField);
    return header.Data() + body;
}

SwfBytes SwfWriter::Font2(unsigned id, const std::vector<std::uint16_t>& codes, bool wideCodes,
                          unsigned gap)
{
    const unsigned count = static_cast<unsigned>(codes.size());
    SwfBytes body;
    body.U16(id).U16(wideCodes ? 0x04 : 0x00).U8(4).Raw("Test").U16(count);
    // Offsets from the table's start: count entries and the code-table
    // offset, 2 bytes each; each shape is 2 bytes (style widths, end record).
    const unsigned shapes = (count + 1) * 2;
    for (unsigned i = 0; i < count; ++i)
        body.U16(shapes + 2 * i);
    // The code table comes after the offsets, the shapes and the gap. Example: 3 codes and gap 0
    // give shapes = 8, glyph offsets 8, 10 and 12, and a code-table offset of 14.
    body.U16(shapes + 2 * count + gap);
    for (unsigned i = 0; i < count; ++i)
        body.U8(0).U8(0);
    body.Raw(std::string(gap, '\x55'));
    for (const std::uint16_t code : codes)
        wideCodes ? body.U16(code) : body.U8(code);
    return body;
}

SwfBytes SwfWriter::Text(unsigned id, unsigned font,
                         const std::vector<std::vector<unsigned>>& lines, bool alpha)
{
    SwfBytes body;
    body.U16(id).EmptyRect().EmptyMatrix().U8(8).U8(8);
    unsigned y = 100;
    for (const std::vector<unsigned>& line : lines) {
        // One record per line: a flags byte, then the font id, a 3- or 4-byte colour (4 with
        // alpha), the Y and a height of 240. Y starts at 100 and grows by 300, so two lines sit at
        // 100 and 400.
        body.U8(0x80 | 0x08 | 0x04 | 0x02)
            .U16(font)
            .Raw(alpha ? "\1\2\3\4" : "\1\2\3")
            .U16(y)
            .U16(240);
        y += 300;
        body.U8(static_cast<unsigned>(line.size()));
        for (const unsigned glyph : line)
            body.Bits(8, glyph).Bits(8, 200);
        body.Align();
    }
    return body.U8(0);
}

SwfBytes SwfWriter::EditText(unsigned id, unsigned flags, std::string_view text)
{
    SwfBytes body;
    // 0x80 is always set because the initial text always ends the body; the optional fields follow
    // in the order their flags are tested.
    body.U16(id).EmptyRect().U16(flags | 0x80);
    if (flags & 0x01)
        body.U16(1).U16(240);
    if (flags & 0x04)
        body.Raw("\0\0\0\xFF");
    if (flags & 0x02)
        body.U16(100);
    if (flags & 0x2000)
        body.U8(0).U16(0).U16(0).U16(0).U16(0);
    return body.String("field").String(text);
}

SwfBytes SwfWriter::GetUrl(std::string_view url)
{
    SwfBytes target;
    target.String(url).String("_self");
    SwfBytes body;
    // Action codes with the high bit set carry a 16-bit length, here the size of both strings; the
    // trailing zero ends the action list.
    return body.U8(0x83).U16(static_cast<unsigned>(target.Size())).Raw(target.Data()).U8(0);
}

SwfBytes SwfWriter::ConstantPool(const std::vector<std::string>& strings)
{
    SwfBytes pool;
    pool.U16(static_cast<unsigned>(strings.size()));
    for (const std::string& s : strings)
        pool.String(s);
    SwfBytes body;
    // The pool's length covers the 16-bit count and every zero-terminated string.
    return body.U8(0x88).U16(static_cast<unsigned>(pool.Size())).Raw(pool.Data()).U8(0);
}

SwfBytes SwfWriter::Push(const std::vector<std::string>& strings)
{
    SwfBytes values;
    for (const std::string& s : strings)
        values.U8(7).U32(5).U8(0).String(s); // an integer, then the string
    SwfBytes body;
    return body.U8(0x96).U16(static_cast<unsigned>(values.Size())).Raw(values.Data()).U8(0);
}
