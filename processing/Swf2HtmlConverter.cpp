/*
 * Turns an SWF movie into a bare HTML page of its texts and links. ParseFile reads the 8-byte
 * header, loads the whole movie into m_image (inflating a compressed body with zlib), passes the
 * movie header and walks the tags, and it walks a sprite's tags once more inside that sprite.
 * Every reader goes through Fits, which checks against m_limit, the end of the current tag or
 * block, and counts reads. Past the limit a reader returns 0 and stays put, so malformed data ends
 * loops. Font tags fill m_fonts with code tables, which later text tags use to turn glyph indexes
 * into characters. Out stops all writing once kMaxOutput characters are reached.
 */
#include "processing/Swf2HtmlConverter.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace {

// The signature, version byte and 32-bit length that open every movie, uncompressed even when the
// body is compressed.
constexpr std::size_t kHeaderSize = 8;
// Bits reads at most this many bits per field, whatever width the data asks for.
constexpr unsigned kMaxBitWidth = 32;
// The shape walks of one font read at most this many times the tag's length.
constexpr std::uint64_t kShapeReadFactor = 4;

enum TagCode : std::uint32_t
{
    kEnd = 0,
    kDefineButton = 7,
    kDefineFont = 10,
    kDefineText = 11,
    kDoAction = 12,
    kDefineFontInfo = 13,
    kPlaceObject2 = 26,
    kDefineText2 = 33,
    kDefineButton2 = 34,
    kDefineEditText = 37,
    kDefineSprite = 39,
    kDefineFont2 = 48,
    kDoInitAction = 59,
    kDefineFontInfo2 = 62,
};

// Only the text's characters are lowered, so suffix must be given in lower case: a text ending
// "HTM" matches the suffix "htm".
bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : b);
    });
}

} // namespace

// ---- the file

bool Swf2HtmlConverter::ParseFile()
{
    // Resets all per-file state, so one converter can convert several files in turn.
    m_image.clear();
    m_fonts.clear();
    m_readCount = 0;
    m_written = 0;
    m_capped = false;
    m_bitsLeft = 0;

    unsigned char header[kHeaderSize];
    if (!ReadAll(header, kHeaderSize)) {
        PutMessage("error: Can't read the header of file\n");
        return false;
    }
    // A leading 'C' marks a zlib-compressed body and 'F' an uncompressed one.
    const bool compressed = header[0] == 'C';
    if ((header[0] != 'F' && header[0] != 'C') || header[1] != 'W' || header[2] != 'S') {
        PutMessage("error: Illegal Header - not a Macromedia Flash File\n");
        return false;
    }
    // The little-endian length of the whole movie, header included, as uncompressed; it sizes the
    // image.
    const std::uint32_t length =
        header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24;
    if (length < kHeaderSize) {
        PutMessage("error: file size is too short\n");
        return false;
    }
    // kMaxMovieLength bounds the allocation the header's length asks for. A failed LoadImage
    // returns false without a message.
    if (length > kMaxMovieLength || !LoadImage(header, length, compressed))
        return false;

    // m_limit starts at the image's end for the movie header, and each tag narrows it later.
    m_version = header[3];
    m_length = length;
    m_pos = kHeaderSize;
    m_limit = m_image.size();
    // Frame size, rate and count are read only to reach the first tag.
    Rect();
    U16(); // frame rate
    U16(); // frame count
    m_tagsStart = m_pos;

    Out("<html>\n");
    Out("<head>\n");
    // From version 6 on, PutCode writes UTF-8, so only then is a charset declared.
    if (m_version > 5)
        Out("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n");
    Out("<title></title>\n");
    Out("</head>\n");
    Out("<body>\n");
    ParseTags(m_tagsStart, m_image.size(), false);
    // The page is closed even when the cap ended the walk.
    PutString("</body>\n");
    PutString("</html>\n");

    // The image and fonts are released once the page is written.
    m_image.clear();
    m_image.shrink_to_fit();
    m_fonts.clear();
    return true;
}

bool Swf2HtmlConverter::LoadImage(const unsigned char* header, std::uint32_t length,
                                  bool compressed)
{
    try {
        // Zero-filled, so bytes that a short inflate leaves are zero, which the tag walk reads as
        // an End tag.
        m_image.assign(length, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::copy(header, header + kHeaderSize, m_image.begin());
    unsigned char* body = m_image.data() + kHeaderSize;
    const std::size_t bodyLength = length - kHeaderSize;
    return compressed ? Inflate(body, bodyLength) : ReadAll(body, bodyLength);
}

bool Swf2HtmlConverter::ReadAll(unsigned char* target, std::size_t count)
{
    while (count > 0) {
        // Chunks of at most 1 MiB keep the count within Read's int. A short read advances, and a
        // zero or negative one fails.
        const int chunk = static_cast<int>(std::min<std::size_t>(count, 1 << 20));
        const int got = Read(target, chunk);
        if (got <= 0)
            return false;
        target += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// All the input is inflated, the output capped at the image: a body that
// inflates short leaves the rest of the image zero.
bool Swf2HtmlConverter::Inflate(unsigned char* target, std::size_t count)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_out = target;
    stream.avail_out = static_cast<uInt>(count);
    unsigned char input[64 * 1024];
    bool anyInput = false;
    int rc = Z_OK;
    // Stops when the image is full, the stream ends, inflate reports an error, or the input runs
    // out.
    while (rc == Z_OK && stream.avail_out > 0) {
        if (stream.avail_in == 0) {
            const int got = Read(input, sizeof input);
            if (got <= 0)
                break;
            anyInput = true;
            stream.next_in = input;
            stream.avail_in = static_cast<uInt>(got);
        }
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && stream.avail_in == 0)
            rc = Z_OK; // more input is needed
    }
    inflateEnd(&stream);
    // Success needs some input and either a complete stream or a full image.
    return anyInput && (rc == Z_STREAM_END || (rc == Z_OK && stream.avail_out == 0));
}

// ---- readers

bool Swf2HtmlConverter::Fits(std::size_t count)
{
    // Each byte read drops any partly read bit byte, so Bits then starts on a fresh byte.
    // m_readCount rises by at least 1 even for a zero-length or failed read, which lets the shape
    // walk's allowance run out. The test is written as count <= m_limit - m_pos so a huge count
    // cannot overflow.
    m_bitsLeft = 0;
    m_readCount += std::max<std::size_t>(count, 1);
    return m_pos <= m_limit && count <= m_limit - m_pos;
}

std::uint8_t Swf2HtmlConverter::U8()
{
    if (!Fits(1))
        return 0;
    return m_image[m_pos++];
}

std::uint16_t Swf2HtmlConverter::U16()
{
    if (!Fits(2))
        return 0;
    const std::uint16_t value =
        static_cast<std::uint16_t>(m_image[m_pos] | m_image[m_pos + 1] << 8);
    m_pos += 2;
    return value;
}

std::uint32_t Swf2HtmlConverter::U32()
{
    if (!Fits(4))
        return 0;
    std::uint32_t value = 0;
    // Assembles little-endian: bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | m_image[m_pos + static_cast<std::size_t>(i)];
    m_pos += 4;
    return value;
}

void Swf2HtmlConverter::Skip(std::size_t count)
{
    // A skip past the limit leaves m_pos where it was.
    if (Fits(count))
        m_pos += count;
}

// Reads the most significant bit first. Bit counting starts after U8, because U8's Fits call
// zeroes m_bitsLeft. For example, byte 0xB0 read with Bits(3) gives binary 101 = 5 and leaves 5
// bits. Past the limit every byte is 0, so the value is 0.
std::uint32_t Swf2HtmlConverter::Bits(unsigned count)
{
    std::uint32_t value = 0;
    for (unsigned i = 0; i < count && i < kMaxBitWidth; ++i) {
        if (m_bitsLeft == 0) {
            m_bitByte = U8();
            m_bitsLeft = 8;
        }
        --m_bitsLeft;
        value = value << 1 | ((m_bitByte >> m_bitsLeft) & 1u);
    }
    return value;
}

std::int32_t Swf2HtmlConverter::SignedBits(unsigned count)
{
    const std::uint32_t value = Bits(count);
    if (count == 0 || count >= kMaxBitWidth)
        return static_cast<std::int32_t>(value);
    // Sign-extends: Bits(5) reading 11110 = 30 gives (30 ^ 16) - 16 = -2.
    const std::uint32_t sign = 1u << (count - 1);
    return static_cast<std::int32_t>((value ^ sign) - sign);
}

// The bytes up to the next zero, which is passed; at the region's end the
// string ends there.
std::string Swf2HtmlConverter::String()
{
    m_bitsLeft = 0;
    // The search is bounded by both the current limit and the image.
    const std::size_t end = std::min(m_limit, m_image.size());
    if (m_pos >= end) {
        ++m_readCount;
        return {};
    }
    const auto first = m_image.begin() + static_cast<std::ptrdiff_t>(m_pos);
    const auto last = m_image.begin() + static_cast<std::ptrdiff_t>(end);
    const auto zero = std::find(first, last, 0);
    std::string text(first, zero);
    // The terminator is passed only when found; at the region's end m_pos stays at end.
    m_pos = static_cast<std::size_t>(zero - m_image.begin()) + (zero != last ? 1 : 0);
    m_readCount += text.size() + 1;
    return text;
}

// A 5-bit width, then four values of that width, all discarded; the leftover bits of the last byte
// are dropped. A width of 15 takes 5 + 60 = 65 bits, which is 9 bytes.
void Swf2HtmlConverter::Rect()
{
    const unsigned width = Bits(5);
    for (int i = 0; i < 4; ++i)
        SignedBits(width);
    m_bitsLeft = 0;
}

// The scale and rotate pairs are each optional behind a 1-bit flag; the translate pair is always
// there.
void Swf2HtmlConverter::Matrix()
{
    if (Bits(1)) {
        const unsigned width = Bits(5);
        SignedBits(width);
        SignedBits(width);
    }
    if (Bits(1)) {
        const unsigned width = Bits(5);
        SignedBits(width);
        SignedBits(width);
    }
    const unsigned width = Bits(5);
    SignedBits(width);
    SignedBits(width);
    m_bitsLeft = 0;
}

// The add flag is read first, but multiply terms come before add terms.
void Swf2HtmlConverter::ColorTransform(bool alpha)
{
    const bool add = Bits(1) != 0;
    const bool multiply = Bits(1) != 0;
    const unsigned width = Bits(4);
    const int terms = alpha ? 4 : 3;
    for (int pass = 0; pass < 2; ++pass)
        if (pass == 0 ? multiply : add)
            for (int i = 0; i < terms; ++i)
                SignedBits(width);
    m_bitsLeft = 0;
}

void Swf2HtmlConverter::Color(bool alpha)
{
    Skip(alpha ? 4 : 3);
}

// ---- writers

void Swf2HtmlConverter::Out(char c)
{
    // Once capped, every later write is dropped, and the tag and action walks stop on m_capped.
    if (m_capped)
        return;
    if (++m_written > kMaxOutput) {
        m_capped = true;
        return;
    }
    PutChar(c);
}

void Swf2HtmlConverter::Out(const char* text)
{
    const std::size_t length = std::char_traits<char>::length(text);
    if (m_capped)
        return;
    // A text that would pass the cap is dropped whole rather than cut, and it sets the cap.
    if (m_written + length > kMaxOutput) {
        m_capped = true;
        return;
    }
    m_written += length;
    PutString(text);
}

// A carriage return becomes a line break. Other bytes, including non-ASCII ones, pass through
// unchanged.
void Swf2HtmlConverter::PutEscaped(unsigned char c)
{
    switch (c) {
    case '\r':
        Out("<br>");
        break;
    case '"':
        Out("&quot;");
        break;
    case '&':
        Out("&amp;");
        break;
    case '<':
        Out("&lt;");
        break;
    case '>':
        Out("&gt;");
        break;
    default:
        Out(static_cast<char>(c));
    }
}

void Swf2HtmlConverter::PutEscapedText(std::string_view text)
{
    for (const char c : text)
        PutEscaped(static_cast<unsigned char>(c));
}

// Before version 6 a code is written as its raw bytes; from 6 on as escaped
// UTF-8.
void Swf2HtmlConverter::PutCode(std::uint16_t code)
{
    // For example, from version 6 on, code 0xE9 is written as bytes C3 A9. Before version 6, a
    // code above 0xFF is written high byte first.
    if (m_version < 6) {
        if (code > 0xFF)
            Out(static_cast<char>(code >> 8));
        Out(static_cast<char>(code & 0xFF));
    } else if (code < 0x80) {
        PutEscaped(static_cast<unsigned char>(code));
    } else if (code < 0x800) {
        PutEscaped(static_cast<unsigned char>(0xC0 | code >> 6));
        PutEscaped(static_cast<unsigned char>(0x80 | (code & 0x3F)));
    } else {
        PutEscaped(static_cast<unsigned char>(0xE0 | code >> 12));
        PutEscaped(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
        PutEscaped(static_cast<unsigned char>(0x80 | (code & 0x3F)));
    }
}

// The same escaped text serves as both the href and the link's text.
void Swf2HtmlConverter::PutLink(const std::string& text)
{
    if (!IsLink(text))
        return;
    Out("<a href=\"");
    PutEscapedText(text);
    Out("\">");
    PutEscapedText(text);
    Out("</a>\n");
}

// An address of the web, or a file name with an extension of a page, a movie,
// a picture or a sound and at least two characters before its last dot.
bool Swf2HtmlConverter::IsLink(std::string_view text)
{
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        if (text.size() < 4 || !EndsWithNoCase(text.substr(0, 4), "http"))
            return false;
        const std::size_t rest = text.find_first_not_of('/', colon + 1);
        if (rest == std::string_view::npos || text.find('/', rest) == std::string_view::npos)
            return true;
    }
    static constexpr std::string_view kExtensions[] = {"htm", "html", "swf", "jpg", "jpeg",
                                                       "gif", "mp3",  "wav", "cfm"};
    const bool known = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                   [&](std::string_view e) { return EndsWithNoCase(text, e); });
    const std::size_t dot = text.rfind('.');
    return known && dot != std::string_view::npos && dot >= 2;
}

// ---- the walks

// Tags from start until an End tag or the region's end. A tag's end is where
// its header says, clamped to the region; a sprite inside a sprite is
// passed over, as the format allows none.
void Swf2HtmlConverter::ParseTags(std::size_t start, std::size_t end, bool sprite)
{
    // m_limit is set to each tag's end in turn, so no tag's parser reads past its own tag, and it
    // is restored to end after each tag.
    m_pos = start;
    m_limit = end;
    if (sprite) {
        U16(); // sprite id
        U16(); // frame count
    }
    while (!m_capped && m_pos < end) {
        TAG tag;
        tag.header = m_pos;
        const std::uint16_t word = U16();
        // The tag word holds the code in its top 10 bits and the length in its low 6. For example,
        // 0x02BF is code 10 with length 0x3F, so a 32-bit length follows.
        const std::uint32_t code = word >> 6;
        tag.length = word & 0x3F;
        if (tag.length == 0x3F)
            tag.length = U32();
        tag.data = m_pos;
        // A word that could not be read leaves m_pos at the header, which ends the walk along with
        // an End tag.
        if (code == kEnd || m_pos <= tag.header)
            break;
        // The sum is taken in 64 bits so a huge length cannot wrap, and the tag's end is clamped
        // to the region.
        tag.end = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(tag.data) + tag.length, end));
        m_limit = tag.end;
        ParseTag(code, tag, sprite);
        // The next tag starts where the header says, however far the parser read.
        m_pos = tag.end;
        m_limit = end;
    }
}

void Swf2HtmlConverter::ParseTag(std::uint32_t code, const TAG& tag, bool insideSprite)
{
    switch (code) {
    case kDefineButton:
        ParseButton();
        break;
    case kDefineFont:
        ParseFont(tag);
        break;
    case kDefineText:
    case kDefineText2:
        ParseText(code == kDefineText2);
        break;
    case kDoAction:
        ParseActions();
        break;
    case kDefineFontInfo:
    case kDefineFontInfo2:
        ParseFontInfo(code == kDefineFontInfo2);
        break;
    case kPlaceObject2:
        ParsePlaceObject2();
        break;
    case kDefineButton2:
        ParseButton2(tag);
        break;
    case kDefineEditText:
        ParseEditText();
        break;
    case kDefineSprite:
        if (!insideSprite) {
            // The nested walk moves m_pos and m_limit; the caller's loop then resets m_pos to the
            // tag's end.
            ParseTags(tag.data, tag.end, true);
            m_limit = tag.end;
        }
        break;
    case kDefineFont2:
        ParseFont2(tag);
        break;
    case kDoInitAction:
        U16(); // sprite id
        ParseActions();
        break;
    default:
        break;
    }
}

// Actions until code 0 or the region's end; a long action's payload is
// passed over as its length says, whatever was read of it.
void Swf2HtmlConverter::ParseActions()
{
    // region is captured so reads inside an action cannot widen the walk. Codes below 0x80 carry
    // no payload, and the others carry a 16-bit length.
    const std::size_t region = m_limit;
    while (!m_capped && m_pos < region) {
        const std::size_t before = m_pos;
        const std::uint8_t code = U8();
        if (code == 0)
            break;
        if (code < 0x80)
            continue;
        const std::uint16_t length = U16();
        // end is clamped to the region. After the action, m_pos moves to end, or at least one byte
        // past the code, so each pass moves forward.
        const std::size_t end = std::min<std::size_t>(m_pos + length, region);
        switch (code) {
        case 0x83: // GetURL
            PutLink(String());
            break;
        case 0x88: { // ConstantPool
            const std::uint16_t count = U16();
            // Every pool string is offered to PutLink, which writes only those IsLink accepts.
            for (std::uint32_t i = 0; i < count && m_pos < region && !m_capped; ++i)
                PutLink(String());
            break;
        }
        case 0x96: // Push
            ParsePush(end);
            break;
        case 0x9B: { // DefineFunction
            String();
            const std::uint16_t count = U16();
            for (std::uint32_t i = 0; i < count && m_pos < region; ++i)
                String();
            break;
        }
        default:
            break;
        }
        m_pos = std::max(end, before + 1);
    }
}

void Swf2HtmlConverter::ParsePush(std::size_t end)
{
    // Reads typed values until end: type 0 is a string offered as a link, the listed types are
    // skipped by fixed sizes, and an unlisted type byte is passed with no payload.
    while (!m_capped && m_pos < end) {
        switch (U8()) {
        case 0:
            PutLink(String());
            break;
        case 4:
        case 5:
        case 8:
            Skip(1);
            break;
        case 6:
            Skip(8);
            break;
        case 1:
        case 7:
            Skip(4);
            break;
        case 9:
            Skip(2);
            break;
        default:
            break;
        }
    }
}

// Reads character records until a zero flag byte, then the button's actions until an end code or
// the tag's end.
void Swf2HtmlConverter::ParseButton()
{
    U16(); // button id
    while (!m_capped && U8() != 0) {
        U16(); // character id
        U16(); // depth
        Matrix();
    }
    ParseActions();
}

// Action blocks each inside its size; the first at the action-offset field
// plus the offset (0: none), the last with size 0.
void Swf2HtmlConverter::ParseButton2(const TAG& tag)
{
    U16(); // button id
    U8();  // flags
    // The action offset counts from this field itself.
    const std::size_t offsetField = m_pos;
    const std::uint16_t offset = U16();
    while (!m_capped && U8() != 0) {
        U16(); // character id
        U16(); // depth
        Matrix();
        ColorTransform(true);
    }
    if (offset == 0)
        return;
    // For example, with the offset field at 10 and offset 20, the first block is at 30. A block
    // size of 15 puts the next at 45, and size 0 marks the last block, which runs to the tag's
    // end.
    std::size_t block = offsetField + offset;
    while (!m_capped && block < tag.end) {
        m_pos = block;
        m_limit = tag.end;
        const std::uint16_t size = U16();
        U16(); // conditions
        // Each block's actions are bounded by its size, clamped to the tag, so a block's end code
        // or size, whichever comes first, ends it.
        const std::size_t blockEnd = size == 0 ? tag.end : std::min(block + size, tag.end);
        m_limit = blockEnd;
        ParseActions();
        m_limit = tag.end;
        if (size == 0)
            break;
        block += size;
    }
}

// Each field appears only when its flag bit is set, in this order; only the clip actions behind
// bit 0x80 are searched for links.
void Swf2HtmlConverter::ParsePlaceObject2()
{
    const std::uint8_t flags = U8();
    U16(); // depth
    if (flags & 0x02)
        U16(); // character id
    if (flags & 0x04)
        Matrix();
    if (flags & 0x08)
        ColorTransform(true);
    if (flags & 0x10)
        U16(); // ratio
    if (flags & 0x20)
        String(); // name
    if (flags & 0x40)
        U16(); // clip depth
    if (!(flags & 0x80))
        return;
    // Headers shaped like tag words are skipped by their lengths, clamped to the limit, until a
    // zero word.
    for (std::uint16_t word = U16(); word != 0 && !m_capped; word = U16()) {
        std::uint32_t length = word & 0x3F;
        if (length == 0x3F)
            length = U32();
        Skip(std::min<std::size_t>(length, m_limit - std::min(m_pos, m_limit)));
    }
    // Event flags are 16 bits before version 6 and 32 bits from then on.
    const auto eventFlags = [this] { return m_version < 6 ? U16() : U32(); };
    eventFlags(); // all events
    while (!m_capped && m_pos < m_limit) {
        const std::uint32_t events = eventFlags();
        if (events == 0)
            break;
        U32(); // record size
        if (events & 0x20000)
            U8(); // key code
        // Each record's actions are read until their end code or the tag's limit.
        ParseActions();
    }
}

void Swf2HtmlConverter::ParseText(bool alpha)
{
    const std::uint16_t id = U16();
    Rect();
    Matrix();
    const unsigned glyphBits = U8();
    const unsigned advanceBits = U8();
    // Wider fields do not exist; such a text is broken.
    if (glyphBits > kMaxBitWidth || advanceBits > kMaxBitWidth)
        return;
    const FONT* font = nullptr;
    if (const auto found = m_fonts.find(id); found != m_fonts.end())
        font = &found->second;
    std::int32_t lastY = 0;
    Out("<p>");
    // Reads records until a zero flag byte. A record with the top bit set changes style; any other
    // flag byte is a count of glyph entries.
    while (!m_capped) {
        const std::uint8_t flags = U8();
        if (flags == 0)
            break;
        if (flags & 0x80) {
            if (flags & 0x08) {
                const auto found = m_fonts.find(U16());
                font = found != m_fonts.end() ? &found->second : nullptr;
            }
            if (flags & 0x04)
                Color(alpha);
            if (flags & 0x01)
                U16(); // X offset
            if (flags & 0x02) {
                // The first Y offset is only recorded; each later, different Y starts a new line
                // with <br>.
                const auto y = static_cast<std::int16_t>(U16());
                if (lastY != 0 && lastY != y)
                    Out("<br>");
                lastY = y;
            }
            // The text height goes with the font flag and comes after the offsets in the record.
            if (flags & 0x08)
                U16(); // text height
            continue;
        }
        // Glyph entries start on a byte boundary, each a glyph index and an advance. With 6 and 10
        // bits that is 16 bits a glyph, and an index is written only if the font has a code for
        // it.
        m_bitsLeft = 0;
        for (unsigned i = 0; i < flags && !m_capped; ++i) {
            const std::uint32_t index = Bits(glyphBits);
            Bits(advanceBits);
            if (font && index < font->codes.size())
                PutCode(font->codes[index]);
        }
    }
    Out("</p>\n");
}

void Swf2HtmlConverter::ParseEditText()
{
    U16(); // character id
    Rect();
    const std::uint16_t flags = U16();
    // A password field's text is never written.
    if (flags & 0x10) // password
        return;
    if (flags & 0x01) {
        U16(); // font id
        U16(); // height
    }
    if (flags & 0x04)
        Color(true);
    if (flags & 0x02)
        U16(); // maximum length
    // A layout block of one byte and four 16-bit values.
    if (flags & 0x2000) {
        U8();
        for (int i = 0; i < 4; ++i)
            U16();
    }
    String(); // variable name
    if (!(flags & 0x80))
        return;
    const std::string text = String();
    // With flag 0x200 the text is written as it stands; otherwise it is escaped inside a
    // paragraph.
    if (flags & 0x200) {
        Out(text.c_str());
        Out('\n');
    } else {
        Out("<p>");
        PutEscapedText(text);
        Out("</p>\n");
    }
}

// The first offset over 2 is the glyph count, since the offsets are 16-bit and the shapes follow
// the table: a first offset of 20 means 10 glyphs. Each glyph's offset is read from its entry and
// its shape walked. A font whose shapes run out of allowance is not recorded, and otherwise it is
// stored with no codes, which a later font info tag supplies.
void Swf2HtmlConverter::ParseFont(const TAG& tag)
{
    const std::uint16_t id = U16();
    const std::size_t table = m_pos;
    const std::uint32_t count = U16() / 2u;
    // The allowance is 4 counted reads per tag byte on top of the reads so far: a 1000-byte tag
    // allows 4000 more across all its glyphs.
    const std::uint64_t readLimit = m_readCount + kShapeReadFactor * tag.length;
    for (std::uint32_t i = 0; i < count; ++i) {
        m_pos = table + 2 * i;
        m_pos = table + U16();
        if (!ParseShape(readLimit))
            return;
    }
    FONT& font = m_fonts[id];
    // Any earlier font with this id is replaced, codes included.
    font = FONT{};
    font.glyphCount = count;
}

void Swf2HtmlConverter::ParseFont2(const TAG& tag)
{
    const std::uint16_t id = U16();
    // The flag byte is the word's low byte; the byte after it is read with it and dropped.
    const std::uint8_t flags = U16() & 0xFF;
    Skip(U8()); // name
    const std::uint32_t count = U16();
    if (count == 0)
        return;
    const bool wideOffsets = flags & 0x08;
    const auto offsetAt = [&](std::size_t at) {
        m_pos = at;
        return wideOffsets ? U32() : U16();
    };
    const std::size_t table = m_pos;
    const std::size_t width = wideOffsets ? 4 : 2;
    // The code table's offset follows the glyph offsets in the same table.
    const std::uint64_t codeTable = offsetAt(table + width * count);
    const std::uint64_t readLimit = m_readCount + kShapeReadFactor * tag.length;
    for (std::uint32_t i = 0; i < count; ++i) {
        m_pos = static_cast<std::size_t>(std::min<std::uint64_t>(
            table + static_cast<std::uint64_t>(offsetAt(table + width * i)), m_limit));
        if (!ParseShape(readLimit))
            return;
    }
    // The last shape must end exactly at the code table. Otherwise nothing is recorded, and any
    // earlier font with this id stays.
    if (m_pos != table + codeTable)
        return;
    FONT font;
    font.wideCodes = flags & 0x04;
    font.glyphCount = count;
    font.codes.reserve(count);
    // Codes are 16-bit when flag 0x04 is set, and 8-bit otherwise.
    for (std::uint32_t i = 0; i < count; ++i)
        font.codes.push_back(font.wideCodes ? U16() : U8());
    m_fonts[id] = std::move(font);
}

void Swf2HtmlConverter::ParseFontInfo(bool withLanguage)
{
    // Fills the code table of a font defined earlier; info for an unknown id is read and ignored.
    const auto found = m_fonts.find(U16());
    Skip(U8()); // name
    const std::uint8_t flags = U8();
    if (withLanguage)
        U8();
    if (found == m_fonts.end())
        return;
    FONT& font = found->second;
    font.wideCodes = flags & 0x01;
    font.codes.clear();
    // The reserve is bounded by m_limit, so a large glyph count cannot force a large allocation,
    // and codes stop at the limit.
    font.codes.reserve(std::min<std::size_t>(font.glyphCount, m_limit));
    for (std::uint32_t i = 0; i < font.glyphCount && m_pos < m_limit; ++i)
        font.codes.push_back(font.wideCodes ? U16() : U8());
}

// One glyph's shape records up to its end record; false when the font's
// read allowance ran out.
bool Swf2HtmlConverter::ParseShape(std::uint64_t readLimit)
{
    m_bitsLeft = 0;
    m_fillBits = Bits(4);
    m_lineBits = Bits(4);
    // Each read adds at least 1 to m_readCount even past the limit, so a shape with no end record
    // uses up the allowance.
    while (m_readCount <= readLimit) {
        if (Bits(1)) { // edge
            const bool straight = Bits(1) != 0;
            // Edge values are 2 bits wider than the 4-bit field says: 13 gives 15.
            const unsigned width = Bits(4) + 2;
            if (straight) {
                if (Bits(1)) {
                    SignedBits(width);
                    SignedBits(width);
                } else {
                    // With the 1-bit flag clear, one more bit chooses the axis and one value
                    // follows.
                    Bits(1);
                    SignedBits(width);
                }
            } else {
                for (int i = 0; i < 4; ++i)
                    SignedBits(width);
            }
            continue;
        }
        // A non-edge record has five flags, and all clear means the end of the shape.
        const unsigned flags = Bits(5);
        if (flags == 0) {
            m_bitsLeft = 0;
            return true;
        }
        if (flags & 0x01) {
            const unsigned width = Bits(5);
            SignedBits(width);
            SignedBits(width);
        }
        if (flags & 0x02)
            Bits(m_fillBits);
        if (flags & 0x04)
            Bits(m_fillBits);
        if (flags & 0x08)
            Bits(m_lineBits);
        // New styles bring new index widths for the fill and line fields of the records that
        // follow.
        if (flags & 0x10) {
            ParseStyles(false);
            ParseStyles(true);
            m_fillBits = Bits(4);
            m_lineBits = Bits(4);
        }
    }
    m_bitsLeft = 0;
    return false;
}

void Swf2HtmlConverter::ParseStyles(bool lineStyles)
{
    // A count of 0xFF means a 16-bit count follows.
    std::uint32_t count = U8();
    if (count == 0xFF)
        count = U16();
    for (std::uint32_t i = 0; i < count && m_pos < m_limit; ++i) {
        if (lineStyles) {
            U16(); // width
            Color(false);
            continue;
        }
        const std::uint8_t type = U8();
        // Type bit 0x10 reads as a gradient with a matrix and stops, bit 0x40 as a bitmap id and a
        // matrix, and anything else as a solid colour.
        if (type & 0x10) {
            Matrix();
            const std::uint8_t stops = U8();
            for (unsigned s = 0; s < stops; ++s) {
                U8(); // ratio
                Color(false);
            }
        } else if (type & 0x40) {
            U16(); // bitmap id
            Matrix();
        } else {
            Color(false);
        }
    }
}
