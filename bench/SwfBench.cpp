// What converting a Flash movie costs: milliseconds per 1 MiB movie for a
// text-rich movie (many static texts in one font, with links in actions)
// and for the hostile movies that cost the most (a zero-width glyph flood
// that runs into the output cap, one font whose glyph offsets all point at
// one long shape, and button action blocks of size 1). Best of five runs.
#include "processing/Swf2HtmlConverterBUFF.h"
#include "tests/support/SwfWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr std::size_t kMovieSize = 1 << 20;

std::string TextRich()
{
    std::vector<std::uint16_t> codes;
    for (unsigned c = 0x20; c < 0x7F; ++c)
        codes.push_back(static_cast<std::uint16_t>(c));
    codes.push_back(0x4E2D);
    SwfWriter movie;
    movie.Tag(48, SwfWriter::Font2(1, codes, true));
    // Stays below the converter's limit of 1 MiB with the header and End tag.
    std::size_t size = 0;
    for (unsigned id = 2; size < kMovieSize - 4096; ++id) {
        std::vector<unsigned> line;
        for (unsigned i = 0; i < 60; ++i)
            line.push_back((id * 7 + i * 13) % static_cast<unsigned>(codes.size()));
        const SwfBytes text = SwfWriter::Text(id, 1, {line, line});
        const SwfBytes action = SwfWriter::GetUrl("page" + std::to_string(id) + ".html");
        movie.Tag(11, text).Tag(12, action);
        size += text.Size() + action.Size() + 8;
    }
    return movie.Movie(6, false);
}

std::string Flood()
{
    SwfBytes flood;
    flood.U16(5).EmptyRect().EmptyMatrix().U8(0).U8(0).U8(0x88).U16(6).U16(240);
    flood.Raw(std::string(kMovieSize - 100, '\x7F')).U8(0);
    SwfWriter movie;
    movie.Tag(48, SwfWriter::Font2(6, {'&'}, false)).Tag(11, flood);
    return movie.Movie(6, false);
}

std::string SharedShape()
{
    const unsigned glyphs = 60000;
    SwfBytes font;
    font.U16(3).U16(0x08).U8(0).U16(glyphs);
    const std::uint32_t shapeAt = (glyphs + 1) * 4;
    for (unsigned i = 0; i < glyphs; ++i)
        font.U32(shapeAt);
    font.U32(shapeAt + 1);
    font.U8(0x11);
    while (font.Size() < kMovieSize - 100)
        font.Bits(1, 1).Bits(1, 1).Bits(4, 0).Bits(1, 1).Bits(2, 0).Bits(2, 0);
    font.Bits(6, 0).Align();
    SwfWriter movie;
    movie.Tag(48, font);
    return movie.Movie(6, false);
}

std::string SmallBlocks()
{
    SwfBytes blocks;
    blocks.U16(1).U8(0).U16(3).U8(0);
    while (blocks.Size() < kMovieSize - 100)
        blocks.U16(1);
    SwfWriter movie;
    movie.Tag(34, blocks);
    return movie.Movie(6, false);
}

double MillisecondsPerMiB(const std::string& movie)
{
    double best = 1e12;
    for (int run = 0; run < 5; ++run) {
        std::string page;
        const auto start = std::chrono::steady_clock::now();
        Swf2HtmlConverterBUFF().Convert(movie.data(), movie.size(), &page);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best * static_cast<double>(kMovieSize) / static_cast<double>(movie.size());
}

} // namespace

int main()
{
    std::printf("text-rich movie: %.1f ms per MiB\n", MillisecondsPerMiB(TextRich()));
    const std::pair<const char*, std::function<std::string()>> hostile[] = {
        {"zero-width glyph flood", Flood},
        {"glyph offsets at one long shape", SharedShape},
        {"button action blocks of size 1", SmallBlocks},
    };
    const char* slowest = nullptr;
    double worst = 0;
    for (const auto& [name, make] : hostile) {
        const double ms = MillisecondsPerMiB(make());
        std::printf("  %s: %.1f ms per MiB\n", name, ms);
        if (ms > worst) {
            worst = ms;
            slowest = name;
        }
    }
    std::printf("slowest hostile movie (%s): %.1f ms per MiB\n", slowest, worst);
    return 0;
}
