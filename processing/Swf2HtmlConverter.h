#pragma once
// Turns a Flash movie (SWF, uncompressed "FWS" or zlib-compressed "CWS", up
// to 1,048,576 bytes) into a small HTML page of what a parser can use: every
// static text as a paragraph, the initial texts of edit fields, and the
// strings of the movie's actions that look like links as anchors. Nothing
// else of the movie is rendered.
//
// A movie is untrusted input. Every walk stays inside its region (a tag's
// data, a sprite's tags, a button's action block); reads past a region's end
// give 0, so a malformed movie ends its walk instead of reading on. The page
// is capped at kMaxOutput bytes; past that the walk stops and the page is
// closed. Subclasses say where the bytes come from and where the page goes.
// One conversion at a time per object; no threads of its own.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Swf2HtmlConverter
{
public:
    static constexpr std::uint32_t kMaxMovieLength = 0x100000;
    static constexpr std::size_t kMaxOutput = 16 * 1024 * 1024;

    virtual ~Swf2HtmlConverter() = default;

    // One conversion; true on success. A header fault reports its message
    // through PutMessage; other faults fail silently.
    bool ParseFile();

    // Bytes the walks of the last conversion read (each refused read counts
    // one), for checks that a movie's cost stays bounded.
    std::uint64_t ReadCount() const { return m_readCount; }

protected:
    virtual void PutChar(char c) = 0;
    virtual void PutString(const char* text) = 0;
    // Copies up to count bytes of input; the number copied (0 at the end).
    virtual int Read(void* buffer, int count) = 0;
    virtual void PutMessage(const char* text) = 0;

private:
    struct FONT
    {
        bool wideCodes = false;
        std::uint32_t glyphCount = 0;
        std::vector<std::uint16_t> codes; // empty until known
    };
    struct TAG
    {
        std::size_t header = 0;
        std::size_t data = 0;
        std::size_t end = 0;
        std::uint32_t length = 0;
    };

    bool LoadImage(const unsigned char* header, std::uint32_t length, bool compressed);
    bool ReadAll(unsigned char* target, std::size_t count);
    bool Inflate(unsigned char* target, std::size_t count);

    // Readers over the current region [.., m_limit).
    bool Fits(std::size_t count);
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    void Skip(std::size_t count);
    std::uint32_t Bits(unsigned count);
    std::int32_t SignedBits(unsigned count);
    std::string String();
    void Rect();
    void Matrix();
    void ColorTransform(bool alpha);
    void Color(bool alpha);

    // Writers, within the output cap.
    void Out(char c);
    void Out(const char* text);
    void PutEscaped(unsigned char c);
    void PutEscapedText(std::string_view text);
    void PutCode(std::uint16_t code);
    void PutLink(const std::string& text);
    static bool IsLink(std::string_view text);

    // The walks.
    void ParseTags(std::size_t start, std::size_t end, bool sprite);
    void ParseTag(std::uint32_t code, const TAG& tag, bool insideSprite);
    void ParseActions();
    void ParsePush(std::size_t end);
    void ParseButton();
    void ParseButton2(const TAG& tag);
    void ParsePlaceObject2();
    void ParseText(bool alpha);
    void ParseEditText();
    void ParseFont(const TAG& tag);
    void ParseFont2(const TAG& tag);
    void ParseFontInfo(bool withLanguage);
    bool ParseShape(std::uint64_t readLimit);
    void ParseStyles(bool lineStyles);

    std::vector<unsigned char> m_image;
    std::size_t m_pos = 0;
    std::size_t m_limit = 0; // end of the current region
    std::uint32_t m_length = 0;
    std::size_t m_tagsStart = 0;
    std::uint8_t m_version = 0;
    unsigned m_bitsLeft = 0;
    std::uint8_t m_bitByte = 0;
    unsigned m_fillBits = 0;
    unsigned m_lineBits = 0;
    std::map<std::uint16_t, FONT> m_fonts;
    std::uint64_t m_readCount = 0;
    std::size_t m_written = 0;
    bool m_capped = false;
};
