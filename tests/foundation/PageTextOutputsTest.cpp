// Today's outputs of the page-text functions on inputs that trip markup
// scanners, written out so that a faster scanner must give every one of them
// byte for byte: unclosed tags and comments, "<meta <meta", quotes holding
// ">", scripts and styles with their closing tag inside a string, CR and LF,
// letters outside ASCII (and ones that fold into it), references of every
// kind.
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlToText.h"
#include "foundation/PageNeutraliser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One input with its six expected outputs; out[f] belongs to functions[f] in the test.
struct Row
{
    std::wstring in;
    // RemoveScripts, RemoveCommentsAndStyles, HtmlToText, StripTagsExcept
    // keeping "a", NeutralisePage, DecodeHtmlEntities.
    std::wstring out[6];
};

// Tags end at the first '>', even inside quotes, so the first row's HtmlToText output is y"
// href='a>b'>quoted &gt; inside. Scripts and styles end at the first closing tag, even inside a
// string literal. In the last row &#65; gives A, &#150; gives U+2013, &AMP and &nbsp are decoded
// without their ';' (nbsp into a plain space), and &#0;, &#xD800;, &; and &#; stay as written.
const Row kRows[] = {
    {L"<a title=\"x>y\" href='a>b'>quoted &gt; inside</a>",
     {L"<a title=\"x>y\" href='a>b'>quoted &gt; inside</a>",
      L"<a title=\"x>y\" href='a>b'>quoted &gt; inside</a>", L"y\" href='a>b'>quoted &gt; inside",
      L"<a title=\"x>y\" href='a>b'>quoted &gt; inside</a>",
      L"<a title=\"x>y\" href='a>b'>quoted &gt; inside</a>",
      L"<a title=\"x>y\" href='a>b'>quoted > inside</a>"}},
    {L"<script>var s = \"</script>\"; go()</script>after",
     {L" \"; go()</script>after", L"<script>var s = \"</script>\"; go()</script>after",
      L" \"; go()after", L" \"; go()after",
      L"<comment name=script>var s = \"</comment>\"; go()</comment>after",
      L"<script>var s = \"</script>\"; go()</script>after"}},
    {L"<script>a = '<!--'; b = \"</scr\" + \"ipt>\";</script>z",
     {L" z", L"<script>a = '<!--'; b = \"</scr\" + \"ipt>\";</script>z", L" z", L" z",
      L"<comment name=script>a = '<!--'; b = \"</scr\" + \"ipt>\";</comment>z",
      L"<script>a = '<!--'; b = \"</scr\" + \"ipt>\";</script>z"}},
    {L"x<!-- open comment <p>y",
     {L"x<!-- open comment <p>y", L"x<!-- open comment <p>y", L"x<!-- open comment \ny",
      L"x<!-- open comment \ny", L"x<!-- open comment <p>y", L"x<!-- open comment <p>y"}},
    {L"x<p unclosed tag",
     {L"x<p unclosed tag", L"x<p unclosed tag", L"x<p unclosed tag", L"x<p unclosed tag",
      L"x<p unclosed tag", L"x<p unclosed tag"}},
    {L"<meta <meta <meta http-equiv=refresh>x<meta content=\"0;url=x\" REFRESH>",
     {L"<meta <meta <meta http-equiv=refresh>x<meta content=\"0;url=x\" REFRESH>",
      L"<meta <meta <meta http-equiv=refresh>x<meta content=\"0;url=x\" REFRESH>", L"x",
      L"<meta <meta x", L"<meta <meta <meta http-equiv=refresh>x<meta content=\"0;url=x\" REFRESH>",
      L"<meta <meta <meta http-equiv=refresh>x<meta content=\"0;url=x\" REFRESH>"}},
    {L"<style>p{content:\"</style>\"}</style>y<STYLE>open",
     {L"<style>p{content:\"</style>\"}</style>y<STYLE>open", L" \"}</style>y<STYLE>open",
      L" \"}yopen", L" \"}yopen",
      L"<comment name=style> p{content:\"</comment>\"}</comment>y<comment name=style> open",
      L"<style>p{content:\"</style>\"}</style>y<STYLE>open"}},
    {L"a\r\nb\rc\n\td\r\n\r\n<br>\r\n e",
     {L"a\r\nb\rc\n\td\r\n\r\n<br>\r\n e", L"a\r\nb\rc\n\td\r\n\r\n<br>\r\n e", L"a bc d \ne",
      L"a\r\nb\rc\nd\r\ne", L"a\r\nb\rc\n\td\r\n\r\n<br>\r\n e",
      L"a\r\nb\rc\n\td\r\n\r\n<br>\r\n e"}},
    {L"<P>Gr\u00fc\u00dfe &Uuml;ber <b>\u4e2d\u6587</b>&nbsp;\u00a0x\u3000\u3000y</P>",
     {L"<P>Gr\u00fc\u00dfe &Uuml;ber <b>\u4e2d\u6587</b>&nbsp;\u00a0x\u3000\u3000y</P>",
      L"<P>Gr\u00fc\u00dfe &Uuml;ber <b>\u4e2d\u6587</b>&nbsp;\u00a0x\u3000\u3000y</P>",
      L" \nGr\u00fc\u00dfe &Uuml;ber \u4e2d\u6587 \u00a0x\u3000y \n",
      L" \nGr\u00fc\u00dfe &Uuml;ber \u4e2d\u6587&nbsp;\u00a0x\u3000y \n",
      L"<P>Gr\u00fc\u00dfe &Uuml;ber <b>\u4e2d\u6587</b>&nbsp;\u00a0x\u3000\u3000y</P>",
      L"<P>Gr\u00fc\u00dfe \u00fcber <b>\u4e2d\u6587</b> \u00a0x\u3000\u3000y</P>"}},
    {L"<img src=x onerror=alert(1) ONCLICK = go()><a href=\"JavaScript:x()\">j</a>",
     {L"<img src=x onerror=alert(1) ONCLICK = go()><a href=\"JavaScript:x()\">j</a>",
      L"<img src=x onerror=alert(1) ONCLICK = go()><a href=\"JavaScript:x()\">j</a>", L"j",
      L"<a href=\"JavaScript:x()\">j</a>",
      L"<img src=x donerror=alert(1) dONCLICK = go()><a href=\"djavascript:x()\">j</a>",
      L"<img src=x onerror=alert(1) ONCLICK = go()><a href=\"JavaScript:x()\">j</a>"}},
    {L"<link rel=a href=b>< LINK<x><java>x</java><script <style s>t</style>",
     {L"<link rel=a href=b>< LINK<x><java>x</java><script <style s>t</style>",
      L"<link rel=a href=b>< LINK<x><java>x</java><script  ", L" \nx<script ", L" \nx<script ",
      L"<was been external link  rel=a href=b><was been external link <x><comment "
      L"name=java>x</comment><comment name=script> t</comment>",
      L"<link rel=a href=b>< LINK<x><java>x</java><script <style s>t</style>"}},
    {L"<scr<script>ipt>nested</script>ipt> <div<p>>x</p>",
     {L"<scr ipt> <div<p>>x</p>", L"<scr<script>ipt>nested</script>ipt> <div<p>>x</p>", L" \n>x \n",
      L" \n>x \n", L"<scr<comment name=script>ipt>nested</comment>ipt> <div<p>>x</p>",
      L"<scr<script>ipt>nested</script>ipt> <div<p>>x</p>"}},
    {L"<SCR\u0130PT>x</scr\u0130pt> <lin\u212a href=x>",
     {L"  <lin\u212a href=x>", L"<SCR\u0130PT>x</scr\u0130pt> <lin\u212a href=x>", L" \n", L" \n",
      L"<comment name=script>x</comment> <was been external link  href=x>",
      L"<SCR\u0130PT>x</scr\u0130pt> <lin\u212a href=x>"}},
    {L"<td>1<td>2</table>||| |<h2>t</H2 ><dl><dd>d</dl>",
     {L"<td>1<td>2</table>||| |<h2>t</H2 ><dl><dd>d</dl>",
      L"<td>1<td>2</table>||| |<h2>t</H2 ><dl><dd>d</dl>", L" 1 2 \n| | \nt \nd",
      L"12 \n| | \nt \nd \n", L"<td>1<td>2</table>||| |<h2>t</H2 ><dl><dd>d</dl>",
      L"<td>1<td>2</table>||| |<h2>t</H2 ><dl><dd>d</dl>"}},
    {L"&#65;&#x42;&#0;&#xD800;&#150;&amp;&AMP&nbsp&hellip;&;&#;a&b",
     {L"&#65;&#x42;&#0;&#xD800;&#150;&amp;&AMP&nbsp&hellip;&;&#;a&b",
      L"&#65;&#x42;&#0;&#xD800;&#150;&amp;&AMP&nbsp&hellip;&;&#;a&b",
      L"&#65;&#x42;&#0;&#xD800;&#150;&amp;&AMP&nbsp&hellip;&;&#;a&b",
      L"&#65;&#x42;&#0;&#xD800;&#150;&amp;&AMP&nbsp&hellip;&;&#;a&b",
      L"&#65;&#x42;&#0;&#xD800;&#150;&amp;&AMP&nbsp&hellip;&;&#;a&b",
      L"AB&#0;&#xD800;\u2013&& \u2026&;&#;a&b"}},
};

} // namespace

// Every function runs on every row; a failure prints the function index and the quoted input.
TEST(PageTextOutputs, TrickyInputs)
{
    using Function = std::function<std::wstring(std::wstring)>;
    // Each lambda takes its string by value, changes the copy and returns it, so the in-place
    // functions and DecodeHtmlEntities share one signature and row.in is never altered; the order
    // must match the out columns.
    const Function functions[] = {
        [](std::wstring t) {
            // In the row "<scr<script>ipt>nested</script>ipt>" the removed script leaves one
            // space, giving "<scr ipt>".
            RemoveScripts(t);
            return t;
        },
        [](std::wstring t) {
            // An unclosed comment or a trailing "<STYLE>open" with no closing tag is left in
            // place.
            RemoveCommentsAndStyles(t);
            return t;
        },
        [](std::wstring t) {
            // The CR and LF row "a\r\nb\rc\n\td\r\n\r\n<br>\r\n e" comes out as "a bc d \ne".
            HtmlToText(t);
            return t;
        },
        [](std::wstring t) {
            // Keeps <a> tags and drops the rest, so in the event-handler row only <a
            // href="JavaScript:x()">j</a> survives.
            StripTagsExcept(t, L"a");
            return t;
        },
        [](std::wstring t) {
            // Renames rather than removes: script, style and java become "<comment name=...>" with
            // "</comment>" closers, link becomes "was been external link", and onerror, ONCLICK
            // and JavaScript: gain a leading d.
            NeutralisePage(t);
            return t;
        },
        [](std::wstring t) { return DecodeHtmlEntities(t); },
    };
    for (const Row& row : kRows) {
        for (std::size_t f = 0; f < std::size(functions); ++f)
            EXPECT_EQ(functions[f](row.in), row.out[f])
                << f << " " << ::testing::PrintToString(row.in);
    }
}
