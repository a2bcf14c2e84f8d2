// Every shipped scheme over a handful of fixture pages, and the expression
// helpers over the constructs whose reading differs between regexp dialects
// (line ends, word boundaries, letters beyond ASCII, empty matches, the
// replacement format), compared with a golden table. The table was written
// by the first expression engine; a change of engine must give the same
// results. With ZELK_WRITE_GOLDEN=1 in the environment the test writes the
// table afresh instead of comparing.
#include "engine/CZelkManagerBase.h"
#include "foundation/BuiltinResources.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/SchemesLoader.h"
#include "tests/support/RecordingParser.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Variables = std::vector<std::pair<std::wstring, std::wstring>>;

// The same file is read for comparison and rewritten when ZELK_WRITE_GOLDEN is 1.
const std::string kGoldenFile = TestPath(ZELK_TEST_FIXTURES "/golden/expected.txt");

const char* const kPages[] = {"golden/office.html",        "golden/international.html",
                              "golden/messengers.html",    "golden/people-search.html",
                              "golden/notes.txt",          "parsers/contact.html",
                              "htmltext/tricky.html",      "htmltext/contact.html"};

// Four masks separated by CR LF. One FAXSearch2 run gets these masks and the other an empty MASK,
// and the variable text in each section title keeps the two runs apart.
const std::wstring kMasks = L"+#?###?###?####\r\n###?###?####\r\n0##?#######\r\n+##?##?####?####";

// The schemes with the variables a project sets for them.
const std::pair<const wchar_t*, Variables> kSchemes[] = {
    {L"Queue", {}},
    {L"EmailAddresses", {}},
    {L"USAGEO", {{L"<%CITY%>", L"Springfield"}, {L"<%STATE_CODE%>", L"IL"}}},
    {L"FAXSearch2", {{L"<%MASK%>", L""}}},
    {L"FAXSearch2", {{L"<%MASK%>", kMasks}}},
    {L"MetaTags", {}},
    {L"LinksSearch", {}},
    {L"IM_Messengers", {}},
};

// Expression, text: every match with its groups.
const std::pair<const wchar_t*, const wchar_t*> kMatches[] = {
    {L"/./", L"a\x0b\x0c\r\n\x85\x2028\x2029z"},
    {L"/./s", L"a\r\n\x2028z"},
    {L"/a$/", L"a\na\n"},
    {L"/a$/m", L"a\r\na\x0c" L"a\x85" L"a\x2028" L"a"},
    {L"/^./m", L"x\ry\r\nz\x0c" L"w\x2029v\n"},
    {L"/^/m", L"a\n"},
    {L"/a\\Z/", L"a\n\r\n"},
    {L"/a\\z|b\\'/", L"a\nb"},
    {L"/\\`a|\\Aa/", L"aa"},
    {L"/x*/", L"ab"},
    {L"/x*/", L"xab"},
    {L"/\\b\\w+\\b/", L"école naïve straße Ørsted 北京 x_y"},
    {L"/\\<\\w|\\w\\>/", L"café au lait"},
    {L"/\\B.\\B/", L"éa bé"},
    {L"/[[:alpha:]]+/", L"München Ελλάδα Москва हिन्दी 東京 ١٢٣"},
    {L"/[[:alnum:]]+/", L"a1 ١٢٣ ۴ Ⅻ ½"},
    {L"/\\d+/", L"12 ١٢٣ ４５ ۴"},
    {L"/\\s+/", L"a\xa0" L"b\x2007" L"c\x202f" L"d\x3000" L"e\x2003" L"f\x1680g\x85h\x0bi"},
    {L"/\\S+/", L"a\xa0" L"b c"},
    {L"/\\w+/", L"snake_case ÀÉÎ ǅ ß ﬁ"},
    {L"/\\W+/", L"a-b—c·d"},
    {L"/[[:upper:]][[:lower:]]+/", L"Élodie ÖZIL Łukasz ǅemal"},
    {L"/[[:space:][:punct:]]+/", L"a, b; c\x2014" L"d"},
    {L"/[[:blank:]]+/", L"a \tb\nc\x2003" L"d"},
    {L"/[^[:alnum:]_]+/", L"ab--cd  é"},
    {L"/\\h+/", L"a \t\xa0" L"b\x2003\x202f" L"c"},
    {L"/\\v+/", L"a\n\x0b\x0c\r\x85\x2028" L"b"},
    {L"/\\l+|\\u+/", L"abcDEFéÉ"},
    {L"/[\\w.-]+@[\\w-]+/", L"jörg.x@müller-y"},
    {L"/ÉCOLE/i", L"école ÉCOLE École"},
    {L"/[a-zé]+/i", L"ABC É é"},
    {L"/straße/i", L"STRASSE Straße"},
    {L"/ǆ|σ+/i", L"ǅ Ǆ ΣΣ ς"},
    {L"/k/i", L"K k \x212a"},
    {L"/\\x{e9}|\\x41/", L"é A"},
    {L"/a{,2}/", L"a{,2} aa"},
    {L"/a{2,}?/", L"aaaa"},
    {L"/(a)|(b)/", L"ab"},
    {L"/(?<y>\\d{4})-(?<m>\\d\\d)/", L"2024-05"},
    {L"/(a+)+$/", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"},
    {L"/(?<=\\d{3})x/", L"12x 123x"},
    {L"/\\Gab/", L"ababxab"},
    {L"/(?i)ab(?-i)c/", L"ABc ABC"},
    {L"/(?s:.)./", L"\nab"},
    {L"/[\\]a]+/", L"]a]b"},
    {L"/[]a]+/", L"]a]b"},
    {L"/[^]a]+/", L"]a]b"},
    {L"/[a\\-z]+/", L"a-zb"},
    {L"/[\\d-z]+/", L"1-z b"},
    {L"/\\Qa.b\\E+/", L"a.bb a.b axb"},
    {L"/\\j\\y/", L"jy"},
    {L"/(?x) a b # comment [\n c/", L"abc"},
    {L"/(\\w)\\1/", L"aa éé ab"},
    {L"/^(a|ab)(c|bcd)(d*)$/", L"abcd"},
    {L"/(?:(a)|b)+/", L"ab"},
    {L"/bad[/", L"bad["},
    {L"/-/-", L"a-b--c-"},
    {L"/, ?/-", L",a, b,"},
};

// Expression, format, text: the replaced text.
struct ReplaceCase
{
    const wchar_t* literal;
    const wchar_t* format;
    const wchar_t* text;
};
const ReplaceCase kReplaces[] = {
    {L"/(\\w+)@(\\w+)/", L"$2 at $1", L"jo@acme ann@x"},
    {L"/(\\w+)/", L"[$&|$0|${1}|\\1|$$|$9|$]", L"ab cd"},
    {L"/b/", L"<$`|$'>", L"abc"},
    {L"/x*/", L"-", L"abx"},
    {L"/(a)|(b)/", L"$+", L"ab"},
    {L"/(?<n>\\d+)/", L"<$+{n}>", L"a1b22"},
    {L"/(\\w)(\\w*)/", L"\\u$1\\L$2\\E!", L"hELLO wORLD"},
    {L"/\\w+/", L"\\U$0", L"straße ok"},
    {L"/(\\w+)/", L"\\t\\n\\x41\\x{263a}\\e\\a\\q\\", L"w"},
    {L"/(a)|(b)/x", L"?1(one):(two)", L"ab"},
    {L"/(a)|(b)/x", L"(?2[$2]:[-])", L"ab"},
    {L"/(a)/", L"(?1x:y)", L"a"},
    {L"/a/x", L"\\(\\)\\?\\:", L"a"},
    {L"/(a)(b)?/x", L"?{2}B:N", L"a ab"},
    {L"/a/", L"$MATCH/${^MATCH}/$PREMATCH", L"xay"},
    {L"/^/m", L">", L"a\nb\n"},
    {L"/\\A/", L"  ", L"text"},
    {L"/$/", L"!", L"a\n"},
    {L"/\\s{0,3}[\\[({<]\\s{0,3}(?:at|@)\\s{0,3}[\\])}>]\\s{0,3}/i", L"@", L"a [AT] b (at)c"},
    {L"/([\\s|\\n])\\1+/is", L"$1", L"a  b\n\n\nc||d"},
    {L"/nothing/", L"x", L"unchanged text"},
};

// Turns a text into one line of UTF-8 for the line-based golden file. A backslash is doubled
// first, so the escapes added later cannot be confused with text. Tab, LF and CR become \t, \n and
// \r, which keeps tabs free to separate fields and line breaks free to end rows. Other C0
// controls, NEL and the two Unicode line and paragraph separators become \x{hex}.
std::string Escaped(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'\t':
            out += L"\\t";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        default:
            if (c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029) {
                wchar_t code[12];
                // Only values up to 0x2029 reach here, at most four hex digits. "\x{2029}" plus
                // its NUL takes 9 of the 12 slots.
                std::swprintf(code, 12, L"\\x{%x}", static_cast<unsigned>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return ToUtf8(out);
}

// Builds one row: the kind letter, then each escaped field after a tab, then a newline. For
// example, Row('R', {L"a", L"b"}) gives "R\ta\tb\n".
std::string Row(char kind, const std::vector<std::wstring>& fields)
{
    std::string row(1, kind);
    for (const std::wstring& field : fields)
        row += "\t" + Escaped(field);
    return row + "\n";
}

// Section title -> its rows, as the current engine gives them.
std::map<std::string, std::string> Compute()
{
    std::map<std::string, std::string> sections;
    // Starts from an empty manager and loads the built-in schemes.xml. If that fails, the test
    // records a failure and returns an empty map, which then cannot match the golden table's size.
    theZelkManager.DeleteAll();
    const auto builtin = FindBuiltinResource("schemes.xml");
    std::wstring failure;
    if (!builtin || !LoadAllSchemes(FromUtf8(std::string(*builtin)), &failure)) {
        ADD_FAILURE() << "shipped schemes: " << ToUtf8(failure);
        return sections;
    }
    for (const auto& [alias, variables] : kSchemes) {
        CZelkRegExpParser* scheme = nullptr;
        if (!theZelkManager.Lookup(alias, scheme)) {
            ADD_FAILURE() << "no scheme " << ToUtf8(alias);
            continue;
        }
        // Old variables are cleared first, so the second FAXSearch2 run does not keep the first
        // run's MASK. ApplyVariables runs once, after all of the case's variables are added.
        scheme->DeleteAllVariables();
        std::wstring title = alias;
        for (const auto& [name, value] : variables) {
            scheme->AddVariable(name, value);
            title += L" " + name + L"=" + value;
        }
        scheme->ApplyVariables();
        for (const char* page : kPages) {
            // Each page gets a fresh run at the same base URL, so relative links resolve the same
            // way every time.
            SchemeRun run(L"http://127.0.0.2/dir/page.html");
            run.handler.keepTexts = false;
            run.Run(*scheme, ReadFixture(page));
            std::string rows;
            for (const auto& fields : run.Results())
                rows += Row('R', fields);
            for (const std::wstring& link : run.Links())
                rows += Row('L', {link});
            // One section per scheme run and page. Results come first as R rows, then links as L
            // rows, and a page with no output gives an empty section.
            sections["scheme " + Escaped(title) + " " + page] = rows;
        }
        scheme->SetExternalOwner(nullptr);
    }
    theZelkManager.DeleteAll();

    for (const auto& [literal, text] : kMatches) {
        std::vector<std::vector<std::wstring>> matches;
        bool gaveUp = false;
        const int count = CRegExpHelper::MatchAll(literal, text, nullptr, matches, &gaveUp);
        // The N line keeps the match count and, when the helper reports it, "gave up". A
        // difference in either shows up as a mismatch even when the M rows agree.
        std::string rows = "N\t" + std::to_string(count) + (gaveUp ? " gave up\n" : "\n");
        for (const auto& groups : matches)
            rows += Row('M', groups);
        sections["match " + Escaped(literal) + " " + Escaped(text)] = rows;
    }
    for (const ReplaceCase& c : kReplaces) {
        std::wstring result;
        const bool sound = CRegExpHelper::Replace(c.literal, c.format, c.text, result);
        sections["replace " + Escaped(c.literal) + " " + Escaped(c.format) + " " +
                 Escaped(c.text)] = sound ? Row('=', {result}) : "refused\n";
    }
    return sections;
}

// Parses "== title" lines as section headers. Every following line is added back with its newline
// until the next header, and lines before the first header are ignored. sections[title] creates an
// entry even for a header with no rows, so empty sections still count toward the size check.
std::map<std::string, std::string> ReadGolden()
{
    std::map<std::string, std::string> sections;
    std::ifstream in(kGoldenFile, std::ios::binary);
    std::string line;
    std::string title;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            title = line.substr(3);
            sections[title];
        } else if (!title.empty()) {
            sections[title] += line + "\n";
        }
    }
    return sections;
}

// Every rows string is either empty or ends in a newline, so writing "== title" plus the rows and
// reading them back gives the same map. The size check catches extra sections, and the lookup
// catches any title that was renamed.
TEST(ExpressionGolden, SchemesAndExpressionsGiveTheTabledResults)
{
    const std::map<std::string, std::string> actual = Compute();
    const char* write = std::getenv("ZELK_WRITE_GOLDEN");
    if (write && std::string(write) == "1") {
        std::ofstream out(kGoldenFile, std::ios::binary | std::ios::trunc);
        for (const auto& [title, rows] : actual)
            out << "== " << title << "\n" << rows;
        GTEST_SKIP() << "golden table written";
    }
    const std::map<std::string, std::string> golden = ReadGolden();
    ASSERT_EQ(golden.size(), actual.size());
    for (const auto& [title, rows] : actual) {
        const auto found = golden.find(title);
        ASSERT_NE(found, golden.end()) << title;
        EXPECT_EQ(found->second, rows) << title;
    }
}

} // namespace
