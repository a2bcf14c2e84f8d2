#include "processing/Swf2HtmlConverterBUFF.h"
#include "tests/support/SwfWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Codes = std::vector<std::uint16_t>;

const std::string kMeta =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n";

std::string Page(const std::string& body, bool meta)
{
    return "<html>\n<head>\n" + (meta ? kMeta : "") + "<title></title>\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

// Converts and answers the output; length is Convert's answer.
std::string Convert(const std::string& movie, std::size_t* length = nullptr,
                    std::uint64_t* reads = nullptr)
{
    Swf2HtmlConverterBUFF converter;
    std::string out = "stale";
    const std::size_t answer = converter.Convert(movie.data(), movie.size(), &out);
    if (length)
        *length = answer;
    if (reads)
        *reads = converter.ReadCount();
    return out;
}

// A movie with a font of byte codes ("Hi<" and e-acute) and one text in it.
SwfWriter TextMovie(unsigned gap = 0)
{
    SwfWriter movie;
    movie.Tag(48, SwfWriter::Font2(1, Codes{'H', 'i', '<', 0xE9}, false, gap))
        .Tag(11, SwfWriter::Text(2, 1, {{0, 1, 2, 3}}));
    return movie;
}

SwfBytes Actions(std::initializer_list<SwfBytes> parts)
{
    SwfBytes all;
    for (const SwfBytes& part : parts)
        all.Raw(part.Data().substr(0, part.Size() - 1)); // without each end code
    return all.U8(0);
}

SwfBytes Sprite(unsigned id, const SwfWriter& inner)
{
    // A sprite's body: id, frame count, then its tags as in a movie.
    const std::string movie = inner.Movie(6, false);
    SwfBytes body;
    body.U16(id).U16(1).Raw(movie.substr(8 + 5)); // past header, rectangle, rate and count
    return body;
}

} // namespace

// Each movie of the byte writer, with the page it gives.
TEST(Swf2HtmlConverter, MoviesGiveTheirPages)
{
    SwfWriter empty;
    SwfWriter wide;
    wide.Tag(48, SwfWriter::Font2(1, Codes{0x65E5, 'a'}, true))
        .Tag(33, SwfWriter::Text(2, 1, {{0, 1}}, true));
    SwfWriter lines;
    lines.Tag(48, SwfWriter::Font2(1, Codes{'a', 'b'}, false))
        .Tag(11, SwfWriter::Text(2, 1, {{0}, {1}, {1}}));
    SwfWriter edits;
    edits.Tag(37, SwfWriter::EditText(3, 0x01 | 0x04 | 0x02 | 0x2000, "Call <us> & \"now\"\r"))
        .Tag(37, SwfWriter::EditText(4, 0x200, "<b>bold</b>"))
        .Tag(37, SwfWriter::EditText(5, 0x10, "secret"));
    SwfWriter links;
    links.Tag(12, Actions({SwfWriter::GetUrl("ab.html"), SwfWriter::GetUrl("a.html")}))
        .Tag(12, SwfWriter::ConstantPool({"mailto:info@example.org", "http://example.org"}))
        .Tag(12, SwfWriter::Push({"http://example.org/x.php", "http://example.org/x.HTM"}));
    // A DefineFont of two empty glyphs, its codes from DefineFontInfo (bytes)
    // or DefineFontInfo2 (16-bit codes, a language byte).
    SwfBytes font;
    font.U16(8).U16(4).U16(6).U8(0).U8(0).U8(0).U8(0);
    SwfBytes info;
    info.U16(8).U8(1).Raw("F").U8(0).U8('o').U8('k');
    SwfBytes info2;
    info2.U16(8).U8(0).U8(1).U8(1).U16('O').U16(0x4E2D);
    SwfWriter fontInfo;
    fontInfo.Tag(10, font).Tag(13, info).Tag(11, SwfWriter::Text(2, 8, {{0, 1}}));
    SwfWriter fontInfo2;
    fontInfo2.Tag(10, font).Tag(62, info2).Tag(11, SwfWriter::Text(2, 8, {{0, 1}}));
    // Actions inside a sprite, a button, a button's action block, an
    // object's clip event and an init action.
    SwfWriter inner;
    inner.Tag(12, SwfWriter::GetUrl("sprite.html"));
    SwfWriter places;
    SwfBytes button;
    button.U16(9).U8(0x01).U16(1).U16(1).EmptyMatrix().U8(0).Raw(
        SwfWriter::GetUrl("button.html").Data());
    SwfBytes button2;
    const SwfBytes block = SwfWriter::GetUrl("block.html");
    button2.U16(10)
        .U8(0)
        .U16(3 + 7)
        .U8(0x01)
        .U16(1)
        .U16(1)
        .EmptyMatrix()
        .Bits(2, 0)
        .Bits(4, 0)
        .Align()
        .U8(0);
    button2.U16(0).U16(0).Raw(block.Data());
    SwfBytes place;
    place.U8(0x80 | 0x02).U16(1).U16(1).U16(0).U32(0x1);
    place.U32(0x1)
        .U32(static_cast<std::uint32_t>(SwfWriter::GetUrl("clip.html").Size()))
        .Raw(SwfWriter::GetUrl("clip.html").Data())
        .U32(0);
    SwfBytes init;
    init.U16(1).Raw(SwfWriter::GetUrl("init.html").Data());
    places.Tag(39, Sprite(1, inner)).Tag(7, button).Tag(34, button2).Tag(26, place).Tag(59, init);

    const struct
    {
        const char* name;
        std::string movie;
        std::string page;
    } cases[] = {
        {"FWS version 5", empty.Movie(5, false), Page("", false)},
        {"CWS version 6", empty.Movie(6, true), Page("", true)},
        {"byte codes, version 5: raw", TextMovie().Movie(5, false),
         Page("<p>Hi<\xE9</p>\n", false)},
        {"byte codes, version 6: escaped UTF-8", TextMovie().Movie(6, true),
         Page("<p>Hi&lt;\xC3\xA9</p>\n", true)},
        {"shapes end before the code table: no font", TextMovie(1).Movie(6, false),
         Page("<p></p>\n", true)},
        {"wide codes", wide.Movie(8, false),
         Page("<p>\xE6\x97\xA5"
              "a</p>\n",
              true)},
        {"wide codes, version 5: high byte first", wide.Movie(5, false),
         Page("<p>\x65\xE5"
              "a</p>\n",
              false)},
        {"Y changes", lines.Movie(6, false), Page("<p>a<br>b<br>b</p>\n", true)},
        {"edit texts", edits.Movie(6, false),
         Page("<p>Call &lt;us&gt; &amp; &quot;now&quot;<br></p>\n<b>bold</b>\n", true)},
        {"link candidates", links.Movie(6, false),
         Page("<a href=\"ab.html\">ab.html</a>\n<a "
              "href=\"http://example.org\">http://example.org</a>\n"
              "<a href=\"http://example.org/x.HTM\">http://example.org/x.HTM</a>\n",
              true)},
        {"font info", fontInfo.Movie(6, false), Page("<p>ok</p>\n", true)},
        {"font info 2", fontInfo2.Movie(6, false), Page("<p>O\xE4\xB8\xAD</p>\n", true)},
        {"actions in sprites, buttons, clip events and init actions", places.Movie(6, false),
         Page("<a href=\"sprite.html\">sprite.html</a>\n<a href=\"button.html\">button.html</a>\n"
              "<a href=\"block.html\">block.html</a>\n<a href=\"clip.html\">clip.html</a>\n"
              "<a href=\"init.html\">init.html</a>\n",
              true)},
    };
    for (const auto& c : cases) {
        std::size_t length = 0;
        EXPECT_EQ(Convert(c.movie, &length), c.page) << c.name;
        EXPECT_EQ(length, c.page.size()) << c.name;
    }
}

// Header faults leave their message and no length; an oversize movie and a
// broken body fail without one.
TEST(Swf2HtmlConverter, HeaderFaultsGiveTheirMessages)
{
    SwfWriter empty;
    std::string notFlash = empty.Movie(6, false);
    notFlash[0] = 'X';
    std::string broken = empty.Movie(6, true);
    broken.replace(10, std::string::npos, std::string(broken.size() - 10, '\x11'));
    const struct
    {
        const char* name;
        std::string movie;
        std::string output;
    } cases[] = {
        {"short header", "FWS\x06", "error: Can't read the header of file\n"},
        {"not Flash", notFlash, "error: Illegal Header - not a Macromedia Flash File\n"},
        {"length below 8", std::string("FWS\x06\x07\0\0\0", 8), "error: file size is too short\n"},
        {"length 1,048,577", empty.Movie(6, true, 1048577u), ""},
        {"fewer bytes than the length", empty.Movie(6, false, 4000u), ""},
        {"broken zlib", broken, ""},
    };
    for (const auto& c : cases) {
        std::size_t length = 1;
        EXPECT_EQ(Convert(c.movie, &length), c.output) << c.name;
        EXPECT_EQ(length, 0u) << c.name;
    }
    std::string out = "kept";
    Swf2HtmlConverterBUFF converter;
    EXPECT_EQ(converter.Convert("FWS", 0, &out), 0u);
    EXPECT_EQ(converter.Convert(nullptr, 3, &out), 0u);
    EXPECT_EQ(out, "kept");
}

// A compressed body that inflates short leaves the rest of the image zero:
// the walk meets an End tag there. A longer compressed body than the image
// is inflated whole, up to the image.
TEST(Swf2HtmlConverter, CompressedBodiesFillTheImage)
{
    const std::string movie = TextMovie().Movie(6, true, 2000u);
    EXPECT_EQ(Convert(movie), Page("<p>Hi&lt;\xC3\xA9</p>\n", true));
    SwfWriter noisy;
    SwfBytes filler;
    for (int i = 0; i < 200; ++i)
        filler.U8(static_cast<unsigned>(i * 131 % 251));
    noisy.Tag(2, filler); // a tag the converter passes over, hard to compress
    const std::string small = noisy.Movie(6, true, 12u);
    ASSERT_GT(small.size(), 12u);
    EXPECT_EQ(Convert(small), Page("", true));
}

// Hostile movies end with a page or a clean failure, read at most a fixed
// multiple of their size, and never write past the output cap.
TEST(Swf2HtmlConverter, HostileMoviesStayBounded)
{
    std::vector<std::pair<std::string, std::string>> corpus;

    // Sprites chained without End tags, and sprites inside sprites.
    SwfWriter chained;
    SwfBytes bare;
    bare.U16(1).U16(1).U16(12 << 6 | 0x3F).U32(0xFFFFFFFF);
    for (int i = 0; i < 40; ++i)
        chained.Tag(39, bare);
    corpus.emplace_back("chained sprites", chained.Movie(6, false));
    SwfWriter nested;
    SwfWriter level;
    level.Tag(12, SwfWriter::GetUrl("deep.html"));
    for (int depth = 0; depth < 30; ++depth) {
        SwfWriter outer;
        outer.Tag(39, Sprite(static_cast<unsigned>(depth), level));
        level = outer;
    }
    corpus.emplace_back("nested sprites", level.Movie(6, false));

    // Lengths that wrap or overrun.
    SwfWriter wrapping;
    wrapping.TagWithLength(12, SwfWriter::GetUrl("a.html"), 0xFFFFFFF0u)
        .TagWithLength(11, SwfBytes().U16(1), 0x7FFFFFFF);
    corpus.emplace_back("wrapping lengths", wrapping.Movie(6, false));

    // Bit widths of 255 in a text.
    SwfWriter wide;
    SwfBytes text;
    text.U16(2).EmptyRect().EmptyMatrix().U8(255).U8(255).U8(3).Raw("\xFF\xFF\xFF\xFF\xFF").U8(0);
    wide.Tag(48, SwfWriter::Font2(2, Codes{'x'}, false)).Tag(11, text);
    corpus.emplace_back("width 255", wide.Movie(6, false));

    // Many glyph offsets of one font pointing at one long shape.
    SwfBytes shared;
    const unsigned glyphs = 3000;
    shared.U16(3).U16(0x08).U8(0).U16(glyphs);
    const std::uint32_t shapeAt = (glyphs + 1) * 4;
    for (unsigned i = 0; i < glyphs; ++i)
        shared.U32(shapeAt);
    shared.U32(shapeAt + 9000);
    shared.U8(0x11); // style widths
    for (int i = 0; i < 3000; ++i)
        shared.Bits(1, 1).Bits(1, 1).Bits(4, 0).Bits(1, 1).Bits(2, 0).Bits(2, 0); // straight edges
    shared.Bits(6, 0).Align();
    SwfWriter overlapping;
    overlapping.Tag(48, shared).Tag(11, SwfWriter::Text(4, 3, {{0, 1}}));
    corpus.emplace_back("overlapping glyph offsets", overlapping.Movie(6, false));

    // Zero-width glyph runs: each byte writes 127 glyphs.
    SwfBytes flood;
    flood.U16(5).EmptyRect().EmptyMatrix().U8(0).U8(0).U8(0x88).U16(6).U16(240);
    flood.Raw(std::string(600000, '\x7F')).U8(0);
    SwfWriter floods;
    floods.Tag(48, SwfWriter::Font2(6, Codes{'&'}, false)).Tag(11, flood);
    corpus.emplace_back("zero-width glyph flood", floods.Movie(6, false));

    // Button action blocks of size 1.
    SwfBytes blocks;
    blocks.U16(1).U8(0).U16(3).U8(0);
    for (int i = 0; i < 5000; ++i)
        blocks.U16(1);
    SwfWriter buttons;
    buttons.Tag(34, blocks);
    corpus.emplace_back("button blocks of size 1", buttons.Movie(6, false));

    // A rich movie cut after every byte, its length field saying so.
    SwfWriter rich = TextMovie();
    rich.Tag(37, SwfWriter::EditText(3, 0x01, "text")).Tag(12, SwfWriter::GetUrl("ab.html"));
    const std::string whole = rich.Movie(6, false);
    for (std::size_t cut = 8; cut < whole.size(); ++cut) {
        std::string part = whole.substr(0, cut);
        for (int i = 0; i < 4; ++i)
            part[4 + static_cast<std::size_t>(i)] = static_cast<char>((cut >> (8 * i)) & 0xFF);
        corpus.emplace_back("cut at " + std::to_string(cut), part);
    }

    for (const auto& [name, movie] : corpus) {
        std::size_t length = 0;
        std::uint64_t reads = 0;
        const std::string out = Convert(movie, &length, &reads);
        EXPECT_LE(reads, 16 * movie.size() + 4096) << name;
        EXPECT_LE(out.size(), Swf2HtmlConverter::kMaxOutput + 64) << name;
        if (length != 0)
            EXPECT_TRUE(out.ends_with("</body>\n</html>\n")) << name;
        else
            EXPECT_TRUE(out.empty()) << name;
    }
    EXPECT_EQ(Convert(level.Movie(6, false)).find("deep.html"), std::string::npos)
        << "a sprite inside a sprite is passed over";
    const std::string flooded = Convert(floods.Movie(6, false));
    EXPECT_GT(flooded.size(), Swf2HtmlConverter::kMaxOutput - 16);
    EXPECT_EQ(Convert(overlapping.Movie(6, false)), Page("<p></p>\n", true))
        << "the font whose shapes cost too much is not registered";
}
