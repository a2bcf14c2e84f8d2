/*
 * Checks the one-pass HTML scanners RemoveScripts, RemoveCommentsAndStyles, HtmlToText and
 * StripTagsExcept against the regular-expression forms in markup_reference, and then against
 * fixture files and small hand-made cases. EditPairs lists each scanner with its reference as
 * in-place edits. Edited applies one edit to a copy, so both sides of each comparison run on the
 * same page. HostilePages builds a page of each hostile kind at two sizes. It checks the reference
 * and the scanner on the small page against a fixed expectation per kind, and the scanner alone on
 * the 2 MB page.
 */
#include "foundation/HtmlToText.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/MarkupCorpus.h"
#include "tests/support/MarkupReference.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::wstring Fixture(const std::string& name)
{
    // Fixtures are read as UTF-8 from the htmltext folder under ZELK_TEST_FIXTURES.
    return ReadUtf8TextFile(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/htmltext/") + name));
}

using Edit = std::function<void(std::wstring&)>;

struct EditPair
{
    const char* name;
    Edit scanned, reference;
};

// Each function with the regular-expression form it replaces.
std::vector<EditPair> EditPairs()
{
    // The order matters, because HostilePages indexes this list: places 0 to 2 hold these three
    // edits.
    std::vector<EditPair> pairs = {
        {"RemoveScripts", RemoveScripts, markup_reference::RemoveScripts},
        {"RemoveCommentsAndStyles", RemoveCommentsAndStyles,
         markup_reference::RemoveCommentsAndStyles},
        {"HtmlToText", HtmlToText, markup_reference::HtmlToText},
    };
    // StripTagsExcept is added three times, with the letters "", "a" and "bs", at places 3, 4 and
    // 5.
    for (const wchar_t* letters : {L"", L"a", L"bs"}) {
        pairs.push_back(
            {"StripTagsExcept", [letters](std::wstring& text) { StripTagsExcept(text, letters); },
             [letters](std::wstring& text) { markup_reference::StripTagsExcept(text, letters); }});
    }
    return pairs;
}

std::wstring Edited(const Edit& edit, std::wstring text)
{
    // The text is taken by value, so the caller's page stays unchanged for the other edit.
    edit(text);
    return text;
}

} // namespace

TEST(HtmlToText, PagesGiveWhatTheExpressionsGive)
{
    for (const std::wstring& page : MarkupTestPages()) {
        for (const EditPair& pair : EditPairs())
            EXPECT_EQ(Edited(pair.scanned, page), Edited(pair.reference, page))
                << pair.name << " " << ::testing::PrintToString(page);
    }
}

// Tags the one-pass scanners must read as the expressions did: empty and
// doubled ends, names as prefixes, letters that fold into ASCII, runs of
// "|" and white space.
TEST(HtmlToText, EdgeTagsGiveWhatTheExpressionsGive)
{
    const std::wstring pages[] = {
        L"a<>b</>c<>>d</>>e",
        L"<pre>x</PRE><param><head>y</h9 >",
        L"<dfn>z</dd><dL>",
        L"<  / p >q< /div>",
        L"<P\u0130>w<\u212a>v</\u0130>",
        L"x|||y||z  \n \n\t\t|",
        L"&NbSp;&nbsp&nbsp;;",
        L"<a <p> t <b>",
        L"</a<b>c</<x>>",
        L"<|x>y</|>z<//a>",
        L"<td<td>>u<TD\n>",
        L"<\n>\u3000\u3000<br>\u00a0\u00a0",
    };
    for (const std::wstring& page : pages) {
        for (const EditPair& pair : EditPairs())
            EXPECT_EQ(Edited(pair.scanned, page), Edited(pair.reference, page))
                << pair.name << " " << ::testing::PrintToString(page);
    }
}

// Each function on a small page of each hostile kind gives what the
// expressions give, and on a 2 MB page the same in large.
TEST(HtmlToText, HostilePages)
{
    using Expect = std::function<std::wstring(const HostilePage&)>;
    // same expects the page unchanged, text expects a fixed result, and less expects what
    // HostilePage::Less returns for the given count.
    const Expect same = [](const HostilePage& page) { return page.text; };
    const auto text = [](std::wstring t) { return Expect([t](const HostilePage&) { return t; }); };
    const auto less = [](std::size_t n) {
        return Expect([n](const HostilePage& page) { return page.Less(n); });
    };
    const struct
    {
        const char* kind;
        Expect expected[4]; // as EditPairs: scripts, comments and styles, text, kept "a"
    } rows[] = {
        {"meta starts", {same, same, text(L""), less(1)}},
        {"meta attributes", {same, same, text(L""), less(1)}},
        {"script starts", {same, same, text(L""), less(0)}},
        {"style starts", {same, same, text(L""), less(0)}},
        {"base starts", {same, same, text(L""), less(1)}},
        {"html starts", {same, same, text(L" \n"), text(L" \n")}},
        {"meta refresh", {same, same, text(L""), less(1)}},
        {"closed run of <", {same, same, text(L""), less(2)}},
        {"open run of <", {same, same, same, same}},
        {"run of @", {same, same, same, same}},
        {"comment starts", {same, text(L" "), text(L" "), text(L" ")}},
        {"references without ;", {same, same, same, same}},
    };
    const std::vector<EditPair> pairs = EditPairs();
    // Rows are paired with HostileKinds by index, so their count, order and names must match.
    ASSERT_EQ(std::size(rows), HostileKinds().size());
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const HostileKind& kind = HostileKinds()[k];
        ASSERT_EQ(kind.name, rows[k].kind);
        const HostilePage small = BuildHostilePage(kind, 300);
        const HostilePage large = BuildHostilePage(kind, 2'000'000);
        for (std::size_t f = 0; f < 4; ++f) {
            // Column 3 is checked with pair 4, StripTagsExcept keeping "a"; pairs 3 and 5 are not
            // used here.
            const EditPair& pair = pairs[f == 3 ? 4 : f];
            // The reference runs only on the 300-size page; on the 2 MB page only the scanner is
            // checked.
            EXPECT_EQ(Edited(pair.reference, small.text), rows[k].expected[f](small))
                << kind.name << ": " << pair.name;
            EXPECT_EQ(Edited(pair.scanned, small.text), rows[k].expected[f](small))
                << kind.name << ": " << pair.name;
            // Using EXPECT_TRUE on == keeps a failure from printing 2 MB of text.
            EXPECT_TRUE(Edited(pair.scanned, large.text) == rows[k].expected[f](large))
                << kind.name << ": " << pair.name << " on 2 MB";
        }
    }
}

TEST(HtmlToText, ContactPage)
{
    std::wstring text = Fixture("contact.html");
    // An empty read means the fixture file was not found, so that case stops the test first.
    ASSERT_FALSE(text.empty());
    HtmlToText(text);
    EXPECT_EQ(text, Fixture("contact.txt"));
}

TEST(HtmlToText, StripTagsOfContactPage)
{
    struct Case
    {
        std::wstring letters;
        const char* expected;
    } cases[] = {
        {L"", "contact.stripped.txt"},
        {L"a", "contact.kept-a.txt"},
        {L"tb", "contact.kept-tb.txt"},
    };
    for (const auto& c : cases) {
        std::wstring text = Fixture("contact.html");
        // Each set of kept letters has its own expected fixture.
        StripTagsExcept(text, c.letters);
        EXPECT_EQ(text, Fixture(c.expected)) << c.expected;
    }
}

TEST(HtmlToText, SmallPieces)
{
    struct Case
    {
        std::wstring in, out;
    } cases[] = {
        // Unclosed scripts and comments are not cut: no text is lost.
        {L"a <script>never closed", L"a never closed"},
        {L"a<!-- never closed", L"a<!-- never closed"},
        {L"x<script>1</script>y<script>2</script>z", L"x y z"},
        {L"<p>a\r\nb\tc</p>", L" \na b c \n"},
        {L"a<br>b<BR/>c<hr >d", L"a \nb \nc \nd"},
        {L"1<td>2<TD class=x>3", L"1 2 3"},
        {L"a&nbsp;&NBSP;b&amp;c", L"a b&amp;c"},
        {L"a    b\n\n\nc", L"a b c"},
        {L"<b>bold</b> <i>it</i>", L"bold it"},
        {L"2 < 3", L"2 < 3"},
        {L"", L""},
    };
    // Block tags such as p, br and hr become " \n", and td becomes a space. Runs of white space
    // fold into one space. &nbsp; in any case becomes a space, while other references stay
    // encoded. A '<' followed by a space stays as text.
    for (const auto& c : cases) {
        std::wstring text = c.in;
        HtmlToText(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(HtmlToText, KeptLettersAreNotPatternSyntax)
{
    struct Case
    {
        std::wstring letters, out;
    } cases[] = {
        {L"]", L"xyw"}, {L"^", L"xyw"}, {L"\\", L"xyw"}, {L"[:", L"xyw"}, {L"a-c", L"<a>x</a>yw"},
    };
    for (const auto& c : cases) {
        // "]", "^", "\\" and "[:" keep no tag. "a-c" keeps the a tags but not b, so each letter
        // counts literally and '-' forms no range.
        std::wstring text = L"<a>x</a><b>y</b><z>w</z>";
        StripTagsExcept(text, c.letters);
        EXPECT_EQ(text, c.out) << c.letters;
    }
}

TEST(HtmlToText, LineBreaks)
{
    // "\r\n" and "\n" each become one space and a lone "\r" is dropped, so "a\r\nb\rc\n" gives "a
    // bc ".
    std::wstring text = L"a\r\nb\rc\n";
    CrLfToSpaces(text);
    EXPECT_EQ(text, L"a bc ");
}
