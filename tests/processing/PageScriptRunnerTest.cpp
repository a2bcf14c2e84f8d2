/*
 * Runs inline page scripts through RunPageScripts. Text written with document.write or writeln
 * appears right after the closing tag of the script that wrote it. Scripts with a src attribute or
 * a non-script type are not run, and a script that throws does not stop the ones after it. Text
 * set through innerHTML and writes from timers also appear after the script. An endless loop,
 * runaway string growth or a million characters of output make the whole page fail.
 */
#include "processing/worker/PageScriptRunner.h"

#include <gtest/gtest.h>

TEST(PageScriptRunner, ScriptsWriteWhereTheyStand)
{
    const struct
    {
        const wchar_t* page;
        const wchar_t* result; // null: the page fails
    } cases[] = {
        {L"<p>a</p><script>document.write('<b>' + 1 + '</b>')</script><p>z</p>",
         L"<p>a</p><script>document.write('<b>' + 1 + '</b>')</script><b>1</b><p>z</p>"},
        {L"<SCRIPT type=\"text/javascript\">document.writeln('x')</SCRIPT>",
         L"<SCRIPT type=\"text/javascript\">document.writeln('x')</SCRIPT>x\n"},
        {L"<script src=\"http://127.0.0.2/a.js\">document.write('no')</script>",
         L"<script src=\"http://127.0.0.2/a.js\">document.write('no')</script>"},
        {L"<script type=\"text/template\">document.write('no')</script>",
         L"<script type=\"text/template\">document.write('no')</script>"},
        {L"<script>undefinedCall(); document.write('no')</script><script>document.write('yes')"
         L"</script>",
         L"<script>undefinedCall(); document.write('no')</script><script>document.write('yes')"
         L"</script>yes"},
        {L"<body><script>document.getElementById('m').innerHTML = 'info@example.org';"
         L"setTimeout(function () { document.write('late'); }, 10);</script></body>",
         L"<body><script>document.getElementById('m').innerHTML = 'info@example.org';"
         L"setTimeout(function () { document.write('late'); }, 10);</script>"
         L"info@example.orglate</body>"},
        {L"<script>\n<!--\nvar x = 'é😀'; document.write(x);\n//-->\n</script>",
         L"<script>\n<!--\nvar x = 'é😀'; document.write(x);\n//-->\n</script>é😀"},
        {L"<script>while (true) {}</script>", nullptr},
        {L"<script>var s = 'x'; for (;;) s += s;</script>", nullptr},
        {L"<script>for (var i = 0; i < 100000; i++) document.write('0123456789');</script>",
         nullptr},
    };
    for (const auto& c : cases) {
        // The result starts as a marker, and its content is checked only for pages expected to
        // succeed.
        std::wstring result = L"untouched";
        // The return value is true exactly for the cases that list an expected page.
        EXPECT_EQ(RunPageScripts(c.page, result), c.result != nullptr) << c.page;
        if (c.result)
            EXPECT_EQ(result, c.result) << c.page;
    }
}
