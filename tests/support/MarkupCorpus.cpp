/*
 * Builds the inputs that compare the markup scanners with their expression forms: fixture pages
 * with three altered copies each, the tricky-cases fixture taken apart line by line, and pages and
 * header blocks put together from fragment tables. Every random choice goes through one Generator
 * over a seeded std::mt19937, so a seed fixes the whole sequence. Hostile pages are built apart
 * from these, as a unit repeated up to a size, and Less cuts one back by whole units.
 */
#include "tests/support/MarkupCorpus.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "platform/CodePages.h"
#include "tests/support/TestPath.h"

#include <random>

namespace {

const char* const kPageFixtures[] = {"active.html", "contact.html", "equiv-koi8.html",
                                     "html5-utf8.html", "meta-1251.html", "no-charset.html"};

std::string FixtureBytes(const std::string& name)
{
    std::string bytes;
    // The path is the fixtures directory set at build time plus the name; the bytes come back
    // undecoded, so each caller picks the decoding.
    ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/htmltext/") + name), bytes);
    return bytes;
}

std::wstring AsciiCase(std::wstring text, bool upper, bool alternate)
{
    bool flip = false;
    for (wchar_t& c : text) {
        // With alternate set, the flag flips on every character, letter or not, so case follows
        // position: "abc" gives "AbC". Only ASCII letters change; U+0130 and the like stay as they
        // are.
        const bool toUpper = alternate ? (flip = !flip) : upper;
        if (toUpper && c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        else if (!toUpper && c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

std::wstring WithoutLineBreaks(std::wstring text)
{
    std::erase(text, L'\r');
    std::erase(text, L'\n');
    return text;
}

void AddWithVariants(std::vector<std::wstring>& pages, const std::wstring& page)
{
    pages.push_back(page);
    pages.push_back(AsciiCase(page, true, false));
    pages.push_back(AsciiCase(page, false, true));
    pages.push_back(WithoutLineBreaks(page));
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t from = 0;
    // Splits on LF only, so a CR stays at the end of its line, and text ending in LF gives a last
    // empty line: "a\nb\n" gives "a", "b" and "".
    for (std::size_t end; (end = text.find(L'\n', from)) != std::wstring::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    lines.push_back(text.substr(from));
    return lines;
}

void AddTrickyCases(std::vector<std::wstring>& pages)
{
    const std::wstring tricky = FromUtf8(FixtureBytes("tricky.html"));
    AddWithVariants(pages, tricky);
    const std::vector<std::wstring> lines = Lines(tricky);
    std::wstring head, tail = tricky;
    for (const std::wstring& line : lines) {
        // For each line: every non-empty prefix, the line with its variants, the lines so far each
        // ended by LF, and the text after this line.
        for (std::size_t n = 1; n <= line.size(); ++n)
            pages.push_back(line.substr(0, n));
        AddWithVariants(pages, line);
        head += line + L"\n";
        pages.push_back(head);
        // The min keeps the last line, which has no LF after it, from cutting past the end; the
        // tail is then empty.
        tail = tail.substr(std::min(tail.size(), line.size() + 1));
        pages.push_back(tail);
    }
}

using Fragments = std::vector<std::wstring>;

class Generator
{
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    const std::wstring& Pick(const Fragments& fragments)
    {
        // Fragments must not be empty; the remainder by size picks one.
        return fragments[m_random() % fragments.size()];
    }
    std::wstring Maybe(const Fragments& fragments, unsigned percent = 50)
    {
        // One draw for the percentage and a second only when it picks, so each outcome shifts
        // every later choice.
        return m_random() % 100 < percent ? Pick(fragments) : std::wstring();
    }
    std::size_t Below(std::size_t n) { return m_random() % n; }

private:
    std::mt19937 m_random;
};

const Fragments kSpaces = {L" ", L" ", L"  ", L"\t", L"\n", L"\u3000", L"\u00a0"};
// The bar counts as a quote because the reference expressions write quote classes as ["|'], which
// take '|' too.
const Fragments kQuotes = {L"\"", L"'", L"|"};
const Fragments kTagNames = {L"script", L"SCRIPT", L"scr\u0130pt", L"style", L"meta", L"META",
                             L"meta", L"html", L"base", L"link", L"lin\u212a", L"java", L"br",
                             L"td", L"p", L"div", L"h1", L"a", L"b", L"dl", L"table"};
const Fragments kAttributes = {L"charset", L"content", L"content-type", L"http-equiv", L"lang",
                               L"href", L"content-language", L"ms.locale", L"refresh",
                               L"onload", L"name", L"src", L"Content-Type", L"CHARSET"};
const Fragments kValues = {L"utf-8", L"koi8-r", L"en", L"de-CH", L"", L"x y", L"http://a/b/",
                           L"charset", L"content-type", L"text/html; charset=utf-8", L"|", L"refresh",
                           L";", L"/", L">", L"english", L"javascript:x()", L" nl "};
const Fragments kNoise = {L"<", L">", L"</", L"/", L" ", L"=", L"\"", L"'", L";", L"<!--", L"-->",
                          L"&nbsp;", L"content-language: ", L"x", L"a", L"charset=", L"\n"};

// "<", a name and attributes, more or less well formed.
std::wstring Tag(Generator& g)
{
    std::wstring tag = L"<" + g.Maybe(kSpaces, 20) + g.Maybe({L"/"}, 25) + g.Maybe(kSpaces, 10);
    // Half the tags use one of the three names the searches look for.
    tag += g.Below(2) ? g.Pick({L"meta", L"html", L"base"}) : g.Pick(kTagNames);
    for (std::size_t n = g.Below(6); n > 0; --n) {
        tag += g.Pick(kSpaces) + g.Pick(kAttributes) + g.Maybe(kSpaces, 20) +
               g.Maybe({L"="}, 85) + g.Maybe(kSpaces, 20);
        const std::wstring quote = g.Maybe(kQuotes, 70);
        // An empty quote adds nothing on either side; otherwise the closing quote is missing one
        // time in five.
        tag += quote + g.Pick(kValues) + g.Maybe({quote}, 80);
    }
    return tag + g.Maybe({L">"}, 85);
}

std::vector<std::wstring> GenerateMarkup(std::size_t count, unsigned seed)
{
    Generator g(seed);
    std::vector<std::wstring> pages;
    for (std::size_t i = 0; i < count; ++i) {
        std::wstring page;
        // One to six pieces, each a tag two times in three, else two noise fragments.
        for (std::size_t n = 1 + g.Below(6); n > 0; --n)
            page += g.Below(3) ? Tag(g) : g.Pick(kNoise) + g.Pick(kNoise);
        pages.push_back(page);
    }
    return pages;
}

std::vector<std::wstring> GenerateHeaders(std::size_t count, unsigned seed)
{
    const Fragments names = {L"Content-Type", L"content-type", L"CONTENT-TYPE", L"Content-Typ",
                             L"X-Content-Type"};
    const Fragments values = {L"text/html", L"", L";", L"x;y", L"charset=utf-8", L"\u00a0"};
    const Fragments charsets = {L"utf-8",   L"ISO-8859-1", L"|x|",        L"-",
                                L"\u00e9",  L"\u0130",     L"\u212a\u0663", L";",
                                L"\"koi8\"", L" x",         L""};
    // Besides U+2028 and U+0085 come U+12028 and U+10085, whose low 16 bits equal theirs; an empty
    // end runs a line into the next.
    const Fragments ends = {L"\r\n", L"\n", L"\r", L"\f", L"\u2028", L"\U00012028", L"\u0085",
                            L"\U00010085", L"", L" ", L"\t"};
    Generator g(seed);
    std::vector<std::wstring> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        std::wstring block;
        for (std::size_t n = 1 + g.Below(4); n > 0; --n) {
            block += g.Maybe(names, 80) + g.Maybe({L":"}, 70) + g.Maybe({L" "}) +
                     g.Maybe(values) + g.Maybe({L";"}, 60) + g.Maybe(ends, 20) + g.Maybe({L" "}) +
                     g.Maybe({L"charset=", L"CHARSET=", L"charset"}, 70) + g.Pick(charsets) +
                     g.Pick(ends);
        }
        blocks.push_back(block);
    }
    return blocks;
}

} // namespace

std::vector<std::wstring> MarkupTestPages()
{
    std::vector<std::wstring> pages;
    for (const char* name : kPageFixtures)
        AddWithVariants(pages, platform::DecodeBytes(platform::kCodePageAnsi, FixtureBytes(name)));
    AddTrickyCases(pages);
    for (std::wstring& page : GenerateMarkup(6000, 20240611u))
        pages.push_back(std::move(page));
    return pages;
}

std::vector<std::wstring> GeneratedHeaderBlocks(std::size_t count)
{
    // A seed of its own keeps the blocks apart from the page stream; with one seed, a smaller
    // count gives a prefix of a larger count's blocks.
    return GenerateHeaders(count, 20240612u);
}

const std::vector<HostileKind>& HostileKinds()
{
    static const std::vector<HostileKind> kinds = {
        {"meta starts", L"<meta ", L">"},
        {"meta attributes",
         L"<meta http-equiv=charset content-type charset='\" content-language content=; ms.locale ",
         L">"},
        {"script starts", L"<script ", L"</script>"},
        {"style starts", L"<style ", L"</style>"},
        {"base starts", L"<base href ", L">"},
        {"html starts", L"<html lang ", L">"},
        {"meta refresh", L"<meta refresh ", L">"},
        {"closed run of <", L"<", L">"},
        {"open run of <", L"<", L""},
        {"run of @", L"@", L""},
        {"comment starts", L"<!-- ", L"-->"},
        {"references without ;", L"&nbsp", L""},
    };
    return kinds;
}

HostilePage BuildHostilePage(const HostileKind& kind, std::size_t size)
{
    HostilePage page;
    page.unitSize = kind.unit.size();
    page.tailSize = kind.tail.size();
    page.text.reserve(size + page.unitSize + page.tailSize);
    // Adds units while the page with its tail is short of size, so it may pass size by up to one
    // unit: unit "<meta " (6), tail ">" and size 20 take four units, 25 characters in all. A size
    // not above the tail size gives no units.
    while (page.text.size() + page.tailSize < size) {
        page.text += kind.unit;
        ++page.units;
    }
    page.text += kind.tail;
    return page;
}

std::wstring HostilePage::Less(std::size_t n) const
{
    // Keeps the first units - n units and no tail: four units of 6 and n = 1 give 18 characters.
    return text.substr(0, (units - n) * unitSize);
}
