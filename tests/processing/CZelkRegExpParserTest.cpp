// A scheme as a parser: replacement rules on the page text, variables in the
// expressions, the external parser and the status refresh.
#include "engine/CZelkStatus.h"
#include "processing/ExternalParserSource.h"
#include "processing/SchemeElement.h"
#include "tests/support/NotifyRecorder.h"
#include "tests/support/RecordingParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::wstring>;

// What the steps see: one step hands the whole prepared text on as a result.
const char kWholeText[] =
    "<Parser><action>3</action><regexp>/.+/s</regexp><result>${0}</result></Parser>";

// Builds a scheme with the given replacement rules followed by the kWholeText step, runs it on
// page and returns the text that step received. The result is empty when the step gave no result,
// as when the rules emptied the text.
std::wstring Prepared(const std::string& replacements, const std::wstring& page)
{
    SchemePtr scheme =
        MakeScheme(("<Scheme><Info/>" + replacements + kWholeText + "</Scheme>").c_str());
    SchemeRun run;
    run.Run(*scheme, page);
    return run.handler.results.empty() ? std::wstring() : run.handler.results[0].text;
}

// name labels failures, rules is markup put into the scheme, and prepared is the text the step is
// expected to see.
struct RuleCase
{
    const char* name;
    std::string rules;
    const wchar_t* page;
    const wchar_t* prepared;
};

TEST(CZelkRegExpParser, ReplacementRulesInOrder)
{
    // Expressions collapse runs of whitespace. useregexp='0' treats the search as literal text, so
    // "\s+" in the page itself is replaced. $1 and $2 refer to groups. Rules run in document
    // order, so a→b then b→c turns "ab" into "cc". An empty search or an expression that does not
    // compile leaves the text alone.
    const RuleCase cases[] = {
        {"expression", "<Replacement><search>/\\s+/</search><replace> </replace></Replacement>",
         L"a \t\r\n b\n\nc", L"a b c"},
        {"literal", "<Replacement search='\\s+' replace=' ' useregexp='0'/>", L"a  \\s+b",
         L"a   b"},
        {"groups",
         "<Replacement><search>/(\\w+)@(\\w+)/</search><replace>$2 at $1</replace></Replacement>",
         L"x@y", L"y at x"},
        {"in order",
         "<Replacement search='a' replace='b' useregexp='0'/><Replacement search='b' replace='c' "
         "useregexp='0'/>",
         L"ab", L"cc"},
        {"empty search passed over", "<Replacement search='' replace='x' useregexp='0'/>", L"ab",
         L"ab"},
        {"faulty expression leaves the text", "<Replacement search='/(/' replace='x'/>", L"a(b",
         L"a(b"},
        // Once the text is empty no later rule runs, so nothing comes back.
        {"empty text stops the rules",
         "<Replacement search='/.+/s' replace=''/><Replacement search='/^/' replace='back'/>",
         L"ab", L""},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(Prepared(c.rules, c.page), c.prepared) << c.name;
}

TEST(CZelkRegExpParser, PreparesThePageByItsFlagsInFixedOrder)
{
    // These rules are attributes of <Info>. The last two rows fix the order: tags are removed
    // before entities are decoded, so "&lt;b&gt;" becomes a tag that stays. Entities are decoded
    // before % escapes, so "&#37;41" becomes "%41" and then "A".
    const RuleCase cases[] = {
        {"nohtml", "nohtml='1'", L"<b>bold</b> text", L"bold text"},
        {"decodehtml", "decodehtml='1'", L"&#65;&amp;", L"A&"},
        {"namedonly", "decodehtml='1' namedonly='1'", L"&#65;&amp;", L"&#65;&"},
        {"decode", "decode='1'", L"%41%20b", L"A b"},
        {"nocrlf", "nocrlf='1'", L"a\r\nb", L"a b"},
        {"compiletext", "compiletext='1'", L"<p>a</p><script>x</script>b", L" \na \nb"},
        // Tags that appear by decoding stay; escapes that appear by decoding
        // references are decoded.
        {"nohtml before decodehtml", "nohtml='1' decodehtml='1'", L"&lt;b&gt;x", L"<b>x"},
        {"decodehtml before decode", "decodehtml='1' decode='1'", L"&#37;41", L"A"},
    };
    for (const RuleCase& c : cases) {
        SchemePtr scheme =
            MakeScheme(("<Scheme><Info " + c.rules + "/>" + kWholeText + "</Scheme>").c_str());
        SchemeRun run;
        run.Run(*scheme, c.page);
        ASSERT_EQ(run.handler.results.size(), 1u) << c.name;
        EXPECT_EQ(run.handler.results[0].text, c.prepared) << c.name;
    }
}

// The matcher reads a lone surrogate as U+FFFD wherever it comes from: the
// page itself, a rule that writes one into a page that had none, or the
// page text a step makes of such a page.
TEST(CZelkRegExpParser, LoneSurrogatesAreMatchedAsReplacementCharacters)
{
    // A high surrogate with no low surrogate after it.
    const std::wstring surrogate(1, static_cast<wchar_t>(0xd800));
    const struct
    {
        const char* name;
        std::string rules;
        std::wstring page;
        std::string stepFlags;
    } cases[] = {
        {"in the page", "", L"a" + surrogate + L"b", ""},
        {"written by a rule", "<Replacement><search>/-/</search><replace>\\x{d800}</replace>"
                              "</Replacement>",
         L"a-b", ""},
        {"in the page text", "", L"<p>a" + surrogate + L"b</p>", "<compiletext>1</compiletext>"},
        {"in a page without tags", "", L"<p>a" + surrogate + L"b</p>", "<nohtml>1</nohtml>"},
    };
    for (const auto& c : cases) {
        // The step matches only U+FFFD and returns the matched text, and what comes back must be
        // the original surrogate, not U+FFFD.
        SchemePtr scheme = MakeScheme(("<Scheme><Info/>" + c.rules +
                                       "<Parser><action>3</action><regexp>/\\x{fffd}/</regexp>"
                                       "<result>${0}</result>" +
                                       c.stepFlags + "</Parser></Scheme>")
                                          .c_str());
        SchemeRun run;
        run.Run(*scheme, c.page);
        ASSERT_EQ(run.Results().size(), 1u) << c.name;
        EXPECT_EQ(run.Results()[0].at(0), surrogate) << c.name;
    }
}

TEST(CZelkRegExpParser, StepPreparesItsOwnInput)
{
    // Here the flags sit inside the <Parser> step. NonRemoveTags keeps the named tags while nohtml
    // strips the others, and bNamedOnly limits decoding to named entities.
    const RuleCase cases[] = {
        {"nohtml keeps the tags named", "<nohtml>1</nohtml><NonRemoveTags>a</NonRemoveTags>",
         L"<b><a href='x'>y</a></b>", L"<a href='x'>y</a>"},
        {"compiletext", "<compiletext>1</compiletext>", L"<div>a</div>b", L" \na \nb"},
        {"bDecodeEntities", "<bDecodeEntities>1</bDecodeEntities>", L"&#65;&amp;", L"A&"},
        {"bNamedOnly", "<bDecodeEntities>1</bDecodeEntities><bNamedOnly>1</bNamedOnly>",
         L"&#65;&amp;", L"&#65;&"},
    };
    for (const RuleCase& c : cases) {
        SchemePtr scheme =
            MakeScheme(("<Scheme><Info/><Parser><action>3</action><regexp>/.+/s</regexp>"
                        "<result>${0}</result>" +
                        c.rules + "</Parser></Scheme>")
                           .c_str());
        SchemeRun run;
        run.Run(*scheme, c.page);
        ASSERT_EQ(run.Results().size(), 1u) << c.name;
        EXPECT_EQ(run.Results()[0].at(0), c.prepared) << c.name;
    }
}

TEST(CZelkRegExpParser, LinksAreResolvedAgainstThePagesBase)
{
    // Action 4 stores matches as links and action 3 stores them as results; both schemes use the
    // same expression.
    const char* scheme =
        "<Scheme><Info/><Parser><action>4</action><regexp>/a href='([^']+)'/</regexp>"
        "<result>${1}</result></Parser></Scheme>";
    const char* resultScheme =
        "<Scheme><Info/><Parser><action>3</action><regexp>/a href='([^']+)'/</regexp>"
        "<result>${1}</result></Parser></Scheme>";
    // A base tag with an absolute http or https address becomes the base, kept as written, scheme
    // case included. No base tag, or one that is javascript:, file: or relative, leaves the page's
    // own URL.
    const struct
    {
        const wchar_t* page;
        const wchar_t* base;
    } cases[] = {
        {L"<base href='http://base.example/dir/'><a href='x.html'>", L"http://base.example/dir/"},
        {L"<base href='HTTPS://base.example/'><a href='x.html'>", L"HTTPS://base.example/"},
        {L"<a href='x.html'>", L"http://acme.example/p.html"},
        // A base that is no web address leaves the page's own.
        {L"<base href='javascript:void(0)'><a href='x.html'>", L"http://acme.example/p.html"},
        {L"<base href='file:///etc/'><a href='x.html'>", L"http://acme.example/p.html"},
        {L"<base href='/docs/'><a href='x.html'>", L"http://acme.example/p.html"},
    };
    for (const auto& c : cases) {
        SchemeRun run(L"http://acme.example/p.html");
        run.Run(*MakeScheme(scheme), c.page);
        // The link text itself is stored unresolved, and the base travels with it.
        ASSERT_EQ(run.Links(), (std::vector<std::wstring>{L"x.html"}));
        EXPECT_EQ(run.handler.links[0].baseUrl, c.base) << c.page;
        // Links stored as results are resolved against the same base.
        SchemeRun results(L"http://acme.example/p.html");
        results.Run(*MakeScheme(resultScheme), c.page);
        ASSERT_EQ(results.handler.results.size(), 1u);
        EXPECT_EQ(results.handler.results[0].linkBase, c.base) << c.page;
    }
}

TEST(CZelkRegExpParser, VariablesGoIntoPatternsWhenApplied)
{
    // The markup escapes the angle brackets, so the pattern holds "<%CITY%>".
    SchemePtr scheme = MakeScheme(
        "<Scheme><Info/><Parser><regexp>/in &lt;%CITY%&gt;/</regexp></Parser><Parser/></Scheme>");
    const CZelkRegExp& step = *scheme->GetRegExps()[0];
    EXPECT_EQ(step.GetPattern(), L"/in <%CITY%>/");

    scheme->AddVariable(L"<%CITY%>", L"Springfield");
    // ApplyVariables rewrites the working pattern but keeps the written one. A later apply after
    // DeleteAllVariables therefore starts again from "<%CITY%>" and gives Shelbyville.
    scheme->ApplyVariables();
    EXPECT_EQ(step.GetPattern(), L"/in Springfield/");
    EXPECT_EQ(step.GetWrittenRegExp(), L"/in <%CITY%>/");

    scheme->DeleteAllVariables();
    scheme->AddVariable(L"<%CITY%>", L"Shelbyville");
    scheme->ApplyVariables();
    EXPECT_EQ(step.GetPattern(), L"/in Shelbyville/");
    EXPECT_EQ(scheme->GetRegExps()[1]->GetPattern(), L""); // no expression, nothing to change
}

// A registered object that hands out recording parsers.
class RecorderSource : public CZelkClassBase, public ExternalParserSource
{
public:
    // Each call makes a new recorder and remembers the latest one in last.
    CZelkParserBase* NewExternalParser() override
    {
        last = new ExternalRecorder;
        return last;
    }

    // The external parser has one step that returns the whole text prefixed with "ext:".
    struct ExternalRecorder : CZelkRegExpParser
    {
        ExternalRecorder() : CZelkRegExpParser(L"external")
        {
            pugi::xml_document document;
            document.load_string("<Parser><action>3</action><regexp>/.+/s</"
                                 "regexp><result>ext:${0}</result></Parser>");
            AddRegExp(SchemeElement(document.first_child()));
        }
    };
    ExternalRecorder* last = nullptr;
};

TEST(CZelkRegExpParser, ExternalParserSeesThePreparedTextAndReportsToItsOwner)
{
    // With externalonly 1 only the external parser's result comes back. With 0 the scheme's own
    // step also runs, after the external one.
    for (const bool externalOnly : {false, true}) {
        SchemePtr scheme = MakeScheme(
            ("<Scheme><Info externalonly='" + std::string(externalOnly ? "1" : "0") +
             "'/><Replacement search='x' replace='y' useregexp='0'/>" + kWholeText + "</Scheme>")
                .c_str());
        RecorderSource source;
        SchemeRun run;
        scheme->AttachExternalParser(&source, &run.handler);
        ASSERT_TRUE(scheme->HasExternalParser());

        // The replacement x→y runs before both parsers, so each of them sees "y".
        run.Run(*scheme, L"x");
        if (externalOnly)
            EXPECT_EQ(run.Results(), (std::vector<Fields>{{L"ext:y"}}));
        else
            EXPECT_EQ(run.Results(), (std::vector<Fields>{{L"ext:y"}, {L"y"}}));

        // Attaching nulls removes the external parser.
        scheme->AttachExternalParser(nullptr, nullptr);
        EXPECT_FALSE(scheme->HasExternalParser());
    }
}

TEST(CZelkRegExpParser, ChangedFlagsAskForARefresh)
{
    SchemePtr scheme = MakeScheme(
        "<Scheme><Info/><Parser><action>4</action><regexp>/^/</regexp></Parser></Scheme>");
    NotifyRecorder recorder;
    SchemeRun run;
    run.Run(*scheme, L"page");
    EXPECT_EQ(recorder.reflects, 0); // nothing changed

    // Changing RS_NO_NEW_LINKS between runs makes the next run stop adding links and ask for
    // exactly one refresh. The flag is set back afterwards.
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, false);
    const int before = recorder.reflects;
    run.Run(*scheme, L"page");
    EXPECT_FALSE(run.addLinks);
    EXPECT_EQ(recorder.reflects, before + 1);
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
}

} // namespace

namespace {

// Pages built to make a scan quadratic: ten megabytes on one line, and
// millions of '@'. Each must be parsed in one pass; the ceiling is generous
// and only there so that a quadratic scan fails instead of hanging.
TEST(CZelkRegExpParser, PathologicalPagesAreParsedInLinearTime)
{
    // Two steps: an e-mail expression stored as results, and href values of up to 2000 characters
    // stored as links.
    SchemePtr scheme =
        MakeScheme("<Scheme><Info/>"
                   "<Parser><action>3</action><regexp>/[\\w.+-]+@[\\w-]+(?:\\.[\\w-]+)+/</regexp>"
                   "<result>${0}</result></Parser>"
                   "<Parser><action>4</action><regexp>/href=\"([^\"]{1,2000})\"/</regexp>"
                   "<result>${1}</result></Parser></Scheme>");
    struct Page
    {
        const char* name;
        std::wstring text;
        std::size_t results;
    };
    std::wstring mail;
    for (int i = 0; i < 200000; ++i)
        mail += L"a@b.c @@";
    // The first two pages put a single address after a long run that can start a match but never
    // finish one.
    const Page pages[] = {
        {"one long line", std::wstring(10'000'000, L'a') + L"@b.example", 1},
        {"millions of @", std::wstring(4'000'000, L'@') + L"x@y.example", 1},
        {"an address every few characters", mail, 200000},
    };
    for (const Page& page : pages) {
        SchemeRun run;
        run.handler.keepTexts = false;
        const auto start = std::chrono::steady_clock::now();
        run.Run(*scheme, page.text);
        // The 60-second ceiling only catches a quadratic scan; a linear one finishes far below it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << page.name;
        EXPECT_EQ(run.handler.results.size(), page.results) << page.name;
    }
}

} // namespace
