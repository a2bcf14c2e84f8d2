#include "foundation/HtmlToText.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Fixture(const std::string& name)
{
    return ReadUtf8TextFile(FromUtf8(ZELK_TEST_FIXTURES "/htmltext/" + name));
}

} // namespace

TEST(HtmlToText, ContactPage)
{
    std::wstring text = Fixture("contact.html");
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
        std::wstring text = L"<a>x</a><b>y</b><z>w</z>";
        StripTagsExcept(text, c.letters);
        EXPECT_EQ(text, c.out) << c.letters;
    }
}

TEST(HtmlToText, LineBreaks)
{
    std::wstring text = L"a\r\nb\rc\n";
    CrLfToSpaces(text);
    EXPECT_EQ(text, L"a bc ");
}
