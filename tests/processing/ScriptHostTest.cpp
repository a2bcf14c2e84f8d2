#include "processing/scripting/ScriptHost.h"

#include "processing/scripting/ResultScript.h"
#include "processing/scripting/ScriptTemplates.h"
#include "tests/support/RecordingScriptActions.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

struct Outcome
{
    bool ran = false;
    int state = 0;
    std::wstring output;
    std::wstring errorText;
};

class ScriptHostTest : public testing::Test
{
protected:
    Outcome Run(const std::wstring& script)
    {
        ScriptHost host(actions);
        host.SetDataFields(&fields);
        host.SetDocument(L"<p>page</p>");
        host.SetURL(L"http://127.0.0.2/dir/page.html?x=1");
        Outcome outcome;
        outcome.ran = host.Run(script);
        outcome.state = host.GetState();
        outcome.output = host.GetOutput();
        host.GetErrorText(outcome.errorText);
        approved = host.IsApproved();
        return outcome;
    }

    // The script's completion value.
    std::wstring Value(const std::wstring& script)
    {
        const Outcome outcome = Run(script);
        EXPECT_EQ(outcome.state, ScriptHost::kNoError) << outcome.errorText;
        return outcome.output;
    }

    RecordingScriptActions actions;
    ResultFields fields{L"Info@Example.org", L"", L"Name \u00e9\U0001F600"};
    bool approved = false;
};

TEST_F(ScriptHostTest, MembersAnswerAsTheScriptingObjectDid)
{
    const struct
    {
        const wchar_t* script;
        const wchar_t* value;
    } cases[] = {
        {L"zelk3.DataField(0)", L"Info@Example.org"},
        {L"zelk3.DataField('2')", L"Name \u00e9\U0001F600"},
        {L"zelk3.DataField(2).length", L"8"}, // UTF-16 units, as JScript counted
        {L"zelk3.DataField(3) + '|' + zelk3.DataField(-1)", L"|"},
        {L"zelk3.URL", L"http://127.0.0.2/dir/page.html?x=1"},
        {L"zelk3.Document", L"<p>page</p>"},
        {L"zelk3.UrlDomain", L"127.0.0.2"},
        {L"zelk3.UrlDocument", L"/page.html"},
        {L"zelk3.GetEmailDomain('a@b@c')", L"b@c"},
        {L"zelk3.GetEmailDomain('user@')", L""},
        {L"zelk3.GetEmailDomain('none')", L""},
        {L"zelk3.GetEmailUser('@host')", L""},
        {L"zelk3.GetEmailUser('me@host')", L"me"},
        {L"zelk3.GetEmailUser()", L""},
        {L"zelk3.getemaildomain('x@Y') + zelk3.URLDOMAIN", L"Y127.0.0.2"},
        {L"typeof zelk3.NoSuchMember", L"undefined"},
        {L"'approve' in zelk3", L"true"},
        {L"typeof ActiveXObject + typeof GetObject + typeof WScript",
         L"undefinedundefinedundefined"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.script), c.value) << c.script;
}

TEST_F(ScriptHostTest, OnlyApproveKeepsAResult)
{
    Run(L"if (zelk3.GetEmailDomain(zelk3.DataField(0)) == 'Example.org') zelk3.approve();");
    EXPECT_TRUE(approved);
    Run(L"var x = 1;");
    EXPECT_FALSE(approved);
}

TEST_F(ScriptHostTest, ANullTextArgumentIsATypeError)
{
    const Outcome outcome = Run(L"zelk3.GetEmailUser(null)");
    EXPECT_EQ(outcome.state, ScriptHost::kExecutionError);
    EXPECT_NE(outcome.errorText.find(L"TypeError"), std::wstring::npos) << outcome.errorText;
}

TEST_F(ScriptHostTest, IgnoredDomainsAreTrimmedLowerCasedAndPrefixed)
{
    EXPECT_EQ(Value(L"zelk3.AddDomainToIgnoreList(' MiXeD.COM ', 3)"), L"1");
    EXPECT_EQ(Value(L"zelk3.AddDomainToIgnoreList('ftp://Files.example.org')"), L"1");
    EXPECT_EQ(Value(L"zelk3.AddDomainToIgnoreList('   ')"), L"0");
    Run(L"zelk3.StopProcessCurrentDomain()");
    EXPECT_EQ(actions.ignored,
              (std::vector<std::wstring>{L"http://mixed.com", L"ftp://files.example.org",
                                         L"http://127.0.0.2/dir/page.html?x=1"}));
}

TEST_F(ScriptHostTest, LinksCountAsFoundOnThePage)
{
    const std::wstring longLink = L"http://127.0.0.3/" + std::wstring(3000, L'a');
    const struct
    {
        std::wstring link;
        const wchar_t* added; // null: refused
    } cases[] = {
        {L"", nullptr},
        {L"file:///etc/passwd", nullptr},
        {longLink, nullptr},
        {L"javascript:alert(1)", nullptr},
        {L"search://anything", nullptr},
        {L"other.html#top", L"http://127.0.0.2/dir/other.html"},
        {L"http://user:secret@127.0.0.3/a", L"http://127.0.0.3/a"},
        {L"https://127.0.0.4/", L"https://127.0.0.4/"},
    };
    for (const auto& c : cases) {
        actions.links.clear();
        const std::wstring answer = Value(L"zelk3.AddLinkToQueue('" +
                                          ExpandResultPlaceholder(L"${result}", c.link) + L"')");
        EXPECT_EQ(answer, c.added ? L"1" : L"0") << c.link;
        EXPECT_EQ(actions.links,
                  c.added ? std::vector<std::wstring>{c.added} : std::vector<std::wstring>{})
            << c.link;
    }
    actions.refuseLinks = true;
    EXPECT_EQ(Value(L"zelk3.AddLinkToQueue('/x')"), L"0");
}

TEST_F(ScriptHostTest, RunCommandsGoToTheEngine)
{
    Run(L"zelk3.Start(); zelk3.Pause(); zelk3.STOP();");
    EXPECT_EQ(actions.commands, (std::vector<std::uint32_t>{329, 330, 331}));
}

TEST_F(ScriptHostTest, ErrorsGiveTheStateAndTheirText)
{
    const struct
    {
        const wchar_t* script;
        bool ran;
        int state;
        const wchar_t* text;
    } cases[] = {
        {L"var a = 1;\n\nundefinedFunction();", true, ScriptHost::kExecutionError,
         L"Script execution error. ReferenceError. identifier 'undefinedFunction' undefined."
         L"\r\n\r\nSource code (error, line 2, position 0):\n>>>> undefinedFunction();\n"},
        {L"var a = ;", false, ScriptHost::kParseError, L"Script parse error. SyntaxError. "},
        {L"throw 'plain';", true, ScriptHost::kExecutionError,
         L"Script execution error. Error. plain.\r\n\r\n"},
        {L"while (true) {}", true, ScriptHost::kExecutionError,
         L"Script execution error. The script ran longer than 1 second and was ended."},
        {L"var a = 'x'; for (;;) a = a + a;", true, ScriptHost::kExecutionError,
         L"Script execution error. The script used more than 32 MiB of memory and was ended."},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.script);
        EXPECT_EQ(outcome.ran, c.ran) << c.script;
        EXPECT_EQ(outcome.state, c.state) << c.script;
        EXPECT_EQ(outcome.errorText.substr(0, std::wcslen(c.text)), c.text) << c.script;
    }
}

TEST_F(ScriptHostTest, WithoutAScriptNothingRuns)
{
    ScriptHost host(actions);
    EXPECT_FALSE(host.Run(nullptr));
    std::wstring text = L"kept";
    host.GetErrorText(text);
    EXPECT_EQ(text, L"Script file not found.");
    ScriptHost fine(actions);
    EXPECT_TRUE(fine.Run(L""));
    fine.GetErrorText(text);
    EXPECT_EQ(text, L"Script file not found."); // no error: the caller's text stays
    EXPECT_TRUE(fine.IsDone());
}

TEST_F(ScriptHostTest, ThePreludeSuppliesOlderEngineHabits)
{
    const struct
    {
        const wchar_t* script;
        const wchar_t* value;
    } cases[] = {
        {L"/(\\w+)@(\\w+)/.exec('mail me@host now'); RegExp.$1 + ',' + RegExp.$2", L"me,host"},
        {L"'a1b2'.match(/[a-z](\\d)/g); RegExp.lastMatch + RegExp.$1", L"b22"},
        {L"'x-y'.replace(/(\\w)-(\\w)/, '$2$1') + RegExp.$2", L"yxy"},
        {L"/q/.test('no'); RegExp.$1 + RegExp.$9 + '|'", L"|"},
        {L"new Date(1999, 0, 1).getYear() + ',' + new Date(2024, 0, 1).getYear()", L"99,2024"},
        {L"var d = new Date(Date.parse('12/31/2020')); d.getFullYear() + '-' + d.getMonth() + "
         L"'-' + d.getDate()",
         L"2020-11-31"},
        {L"new Date(Date.parse('1/2/99 10:30')).getHours()", L"10"},
        {L"isNaN(Date.parse('not a date'))", L"true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.script), c.value) << c.script;
}

TEST_F(ScriptHostTest, AStepScriptsCompletionValueIsItsOutput)
{
    const struct
    {
        const wchar_t* script;
        const wchar_t* result;
        const wchar_t* output;
    } cases[] = {
        {L"'${result}'.toUpperCase()", L"abc", L"ABC"},
        {L"var r = \"${result}\"; r.length", L"\"); zelk3.Stop(); (\"", L"20"},
        {L"var r = '${result}'; r", L"it's \\ \u00e9 \U0001F600 \n",
         L"it's \\ \u00e9 \U0001F600 \n"},
        {L"/${result}/.test('a.b') ? 'yes' : 'no'", L"a.b", L"yes"},
        {L"null", L"x", L""},
        {L"var unused = 1;", L"x", L""},
    };
    for (const auto& c : cases) {
        std::wstring output = L"old";
        EXPECT_TRUE(RunResultScript(c.script, c.result, output)) << c.script;
        EXPECT_EQ(output, c.output) << c.script;
    }
}

TEST_F(ScriptHostTest, PageTextStaysData)
{
    const std::wstring page = L"\"); zelk3.Stop(); (\"";
    for (const wchar_t* script : {L"\"${result}\"", L"${result}", L"x = ${result}"}) {
        ScriptHost host(actions);
        host.Run(ExpandResultPlaceholder(script, page));
        if (host.Succeeded()) {
            EXPECT_EQ(host.GetOutput(), page) << script;
        }
    }
    ScriptHost call(actions);
    call.Run(ExpandResultPlaceholder(L"${result}", L"zelk3.Stop()"));
    EXPECT_EQ(call.GetState(), ScriptHost::kParseError);
    EXPECT_TRUE(actions.commands.empty());
}

} // namespace

TEST(ScriptHostCheck, NamesWhatStopsAScriptFromRunning)
{
    const struct
    {
        const wchar_t* script;
        const wchar_t* text; // the start of the answer; empty: nothing
    } cases[] = {
        {L"zelk3.Approve();", L""},
        {L"var a = 1;\r\n\r\nif (a { }", L"Script parse error. SyntaxError. "},
        {L"var x = new ActiveXObject('Scripting.FileSystemObject');",
         L"The script uses ActiveXObject"},
        {L"var myGetObjectCount = 1; // WScriptish", L""},
        {L"WScript.Echo(1)", L"The script uses WScript"},
    };
    for (const auto& c : cases) {
        const std::wstring answer = ScriptHost::CheckScript(c.script);
        EXPECT_EQ(answer.substr(0, std::wcslen(c.text)), c.text) << c.script;
        EXPECT_EQ(answer.empty(), *c.text == L'\0') << c.script;
    }
    EXPECT_NE(ScriptHost::CheckScript(L"var a = 1;\n\nif (a { }").find(L"line 2"),
              std::wstring::npos);
}

TEST(ScriptTemplates, BuiltInTemplatesCompileAndRoundTrip)
{
    const auto templates = ParseScriptTemplates(DefaultScriptTemplates());
    ASSERT_GE(templates.size(), 9u);
    for (const auto& entry : templates)
        EXPECT_EQ(ScriptHost::CheckScript(entry.script), L"") << entry.name;
    EXPECT_EQ(ParseScriptTemplates(FormatScriptTemplates(templates)), templates);
    EXPECT_EQ(
        FormatScriptTemplates({{L" a ", L"S", L" x "}, {L"b", L"S", L" "}, {L"c\vd", L"S", L"y"}}),
        L"a\vS\vx");
}
