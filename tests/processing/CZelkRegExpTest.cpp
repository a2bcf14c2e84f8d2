// The action engine: each step's input, match, results and action, and how
// the chain moves on, run through a scheme on small fixture documents.
#include "engine/CZelkStatus.h"
#include "tests/support/RecordingParser.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::wstring>;

// Steps of a scheme written in file order; the chain runs from the last.
SchemePtr SchemeOf(const std::string& steps)
{
    return MakeScheme(("<Scheme><Info alias='t'/>" + steps + "</Scheme>").c_str());
}

// Builds one Parser element by plain string concatenation. Nothing is escaped, so patterns and
// templates that need < or > are written as &lt; and &gt;, and `more` is appended raw after result
// for extra elements such as skiponerror, url or extDLL.
std::string Step(int source, int action, const std::string& regexp, const std::string& result,
                 const std::string& more = {})
{
    return "<Parser><source>" + std::to_string(source) + "</source><action>" +
           std::to_string(action) + "</action><regexp>" + regexp + "</regexp><result>" + result +
           "</result>" + more + "</Parser>";
}

// One parameterised case: steps is the scheme body, and results and links are the exact outputs
// expected in order. Their sizes are also the found and added counts the job must report.
struct ActionCase
{
    const char* name;
    std::string steps;
    std::vector<Fields> results;
    std::vector<std::wstring> links;
};

// Lets gtest print a failing case by its name instead of dumping the struct as bytes.
void PrintTo(const ActionCase& c, std::ostream* out)
{
    *out << c.name;
}

class ActionTest : public testing::TestWithParam<ActionCase>
{
};

// Runs each case on the contact fixture. The found counts (i_res, i_lnk) and the added counts
// (i_ures, i_ulnk) must both equal the expected sizes, so every item found in these cases is also
// stored exactly once.
TEST_P(ActionTest, OnContactPage)
{
    const ActionCase& c = GetParam();
    SchemePtr scheme = SchemeOf(c.steps);
    ASSERT_TRUE(scheme);
    SchemeRun parse;
    parse.Run(*scheme, ReadFixture("parsers/contact.html"));
    EXPECT_EQ(parse.Results(), c.results);
    EXPECT_EQ(parse.Links(), c.links);
    EXPECT_EQ(parse.job.i_res, static_cast<int>(c.results.size()));
    EXPECT_EQ(parse.job.i_ures, static_cast<int>(c.results.size()));
    EXPECT_EQ(parse.job.i_lnk, static_cast<int>(c.links.size()));
    EXPECT_EQ(parse.job.i_ulnk, static_cast<int>(c.links.size()));
}

INSTANTIATE_TEST_SUITE_P(
    CZelkRegExp, ActionTest,
    testing::Values(
        ActionCase{"SendToNext",
                   Step(2, 3, "/([^@]+)@(.+)/", "${1}|${2}") +
                       Step(0, 0, "/mailto:([^\"]+)/", "${1}"),
                   {{L"sales", L"acme.example"}, {L"help", L"acme.example"}},
                   {}},
        ActionCase{"ReplaceDocument",
                   Step(1, 3, "/[\\w.]+@[\\w.]+/", "${0}") +
                       Step(0, 1, "/&lt;body&gt;(.*)&lt;\\/body&gt;/s", "${1}"),
                   {{L"sales@acme.example"}, {L"help@acme.example"}, {L"jobs@acme.example"}},
                   {}},
        ActionCase{"AppendToDocument",
                   Step(1, 3, "/\\[(\\w+)\\]/", "${1}") +
                       Step(0, 2, "/data-mail=\"([^\"@]+)@/", "[${1}]"),
                   {{L"jobs"}},
                   {}},
        ActionCase{"AddResultWithPageField",
                   Step(0, 3, "/mailto:([^@]+)@([^\"]+)/", "${1}|${link}|${2}"),
                   {{L"sales", L"", L"acme.example"}, {L"help", L"", L"acme.example"}},
                   {}},
        ActionCase{"AddLink",
                   Step(0, 4, "/href=\"([^\"m][^\"]*)\"/", "${1}"),
                   {},
                   {L"/about.html#team", L"https://other.example/x"}},
        ActionCase{"PutToClipboard",
                   Step(0, 3, "/mailto:([^\"]+)/", "${1}|&lt;%CLIPBOARD%&gt;") +
                       Step(0, 5, "/&lt;title&gt;([^&lt;]*)/", "${1}"),
                   {{L"sales@acme.example", L"Acme Tools"}, {L"help@acme.example", L"Acme Tools"}},
                   {}},
        ActionCase{"AddToClipboard",
                   Step(4, 3, "/.+/", "${0}") + Step(0, 6, "/mailto:([^\"]+)/", "${1};"),
                   {{L"sales@acme.example;help@acme.example;"}},
                   {}},
        ActionCase{
            "SourceUrl", Step(3, 3, "/^\\w+:\\/\\/([^\\/]+)/", "${1}"), {{L"acme.example"}}, {}}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// All three steps match the single 'a', so each adds one result. The order C, B, A is the run
// order, and the middle step's source 1 still reads the same text as the others.
TEST(CZelkRegExp, ChainRunsFromTheLastStepReadOnTheSameText)
{
    SchemePtr scheme =
        SchemeOf(Step(0, 3, "/a/", "A") + Step(1, 3, "/a/", "B") + Step(0, 3, "/a/", "C"));
    SchemeRun parse;
    parse.Run(*scheme, L"a");
    EXPECT_EQ(parse.Results(), (std::vector<Fields>{{L"C"}, {L"B"}, {L"A"}}));
}

TEST(CZelkRegExp, BlockStepRunsOnlyOnWhatItIsHanded)
{
    // B (read last) hands each word to the block A; afterwards the main
    // chain passes over A, so A never sees the whole text.
    SchemePtr scheme = SchemeOf(Step(2, 3, "/.+/", "[${0}]") + Step(1, 0, "/\\w+/", "${0}"));
    SchemeRun parse;
    parse.Run(*scheme, L"x y");
    EXPECT_EQ(parse.Results(), (std::vector<Fields>{{L"[x]"}, {L"[y]"}}));
}

// The \w step sends 'a' and then 'b' through the earlier step, which stores each one. The earlier
// step then runs once more on the whole text and adds 'ab' last.
TEST(CZelkRegExp, SendToNextRunsTheRestOfTheChainPerResultAndOnceMore)
{
    SchemePtr scheme = SchemeOf(Step(0, 3, "/.+/", "${0}") + Step(0, 0, "/\\w/", "${0}"));
    SchemeRun parse;
    parse.Run(*scheme, L"ab");
    EXPECT_EQ(parse.Results(), (std::vector<Fields>{{L"a"}, {L"b"}, {L"ab"}}));
}

// The step that runs first carries skiponerror, so when /nowhere/ finds nothing the chain ends and
// the \w+ step never stores 'word'. Without the flag the empty step is simply passed over.
TEST(CZelkRegExp, SkipOnErrorEndsTheChainWhenNothingIsFound)
{
    const std::string first = Step(0, 3, "/\\w+/", "${0}");
    SchemeRun skipping;
    skipping.Run(*SchemeOf(first + Step(0, 3, "/nowhere/", "x", "<skiponerror>1</skiponerror>")),
                 L"word");
    EXPECT_TRUE(skipping.Results().empty());
    SchemeRun going;
    going.Run(*SchemeOf(first + Step(0, 3, "/nowhere/", "x")), L"word");
    EXPECT_EQ(going.Results(), (std::vector<Fields>{{L"word"}}));
}

// The url element holds masks split at |. With only elsewhere.example listed, the gated step is
// skipped but 'first' still runs. The upper-case ACME.example mask lets the gated step run too,
// first in run order.
TEST(CZelkRegExp, UrlMasksGateTheStepButNotTheChain)
{
    const std::string first = Step(0, 3, "/\\w+/", "first");
    SchemeRun other;
    other.Run(
        *SchemeOf(first + Step(0, 3, "/\\w+/", "gated", "<url> *://elsewhere.example/*|</url>")),
        L"word");
    EXPECT_EQ(other.Results(), (std::vector<Fields>{{L"first"}}));
    SchemeRun matching;
    matching.Run(*SchemeOf(first + Step(0, 3, "/\\w+/", "gated", "<url>|*://ACME.example/*</url>")),
                 L"word");
    EXPECT_EQ(matching.Results(), (std::vector<Fields>{{L"gated"}, {L"first"}}));
}

// An empty template still yields one empty field list per match, two for 'one two', and both count
// as found in i_res. The keyless store adds none of them, so i_ures stays 0.
TEST(CZelkRegExp, EmptyTemplatesStillCountTheFoundResult)
{
    SchemeRun parse;
    parse.handler.resultKey = 0; // a store keeps nothing without a key
    parse.Run(*SchemeOf(Step(0, 3, "/\\w+/", "")), L"one two");
    EXPECT_EQ(parse.Results(), (std::vector<Fields>{{}, {}}));
    EXPECT_EQ(parse.job.i_res, 2);
    EXPECT_EQ(parse.job.i_ures, 0);
}

// With both flags off nothing is kept. Held-back results are not counted in i_res at all, while
// the two links still count in i_lnk but not in i_ulnk.
TEST(CZelkRegExp, FlagsHoldBackResultsAndLinks)
{
    SchemePtr scheme = SchemeOf(Step(0, 3, "/\\w+/", "${0}") + Step(0, 4, "/\\w+/", "${0}"));
    SchemeRun parse;
    parse.addLinks = false;
    parse.addResults = false;
    parse.Run(*scheme, L"one two");
    EXPECT_TRUE(parse.Results().empty());
    EXPECT_TRUE(parse.Links().empty());
    EXPECT_EQ(parse.job.i_res, 0);
    EXPECT_EQ(parse.job.i_lnk, 2); // found, not added
    EXPECT_EQ(parse.job.i_ulnk, 0);
}

// /^/ matches once at the start with an empty text. That empty link switches addLinks off, so the
// two words from the other step are found (i_lnk 2) but none is added.
TEST(CZelkRegExp, EmptyLinkUnderJobLimitStopsLaterLinks)
{
    // Run order: an empty link result first, then two real links.
    SchemePtr scheme = SchemeOf(Step(0, 4, "/\\w+/", "${0}") + Step(0, 4, "/^/", "${0}"));
    // The status is cleared only around Run and set again straight after, so later tests see it
    // unchanged.
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, false);
    SchemeRun parse;
    parse.Run(*scheme, L"one two");
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    EXPECT_FALSE(parse.addLinks);
    EXPECT_TRUE(parse.Links().empty());
    EXPECT_EQ(parse.job.i_lnk, 2);
}

// The handler gets the same flag that Run watches, so the first stored result, 'one', ends the
// document. 'two', 'three' and the 'later' step produce nothing.
TEST(CZelkRegExp, StopFlagEndsTheDocument)
{
    SchemePtr scheme = SchemeOf(Step(0, 3, "/\\w+/", "later") + Step(0, 3, "/\\w+/", "${0}"));
    std::atomic<int> stop{0};
    SchemeRun parse;
    parse.handler.stopOnResult = &stop;
    parse.Run(*scheme, L"one two three", &stop);
    EXPECT_EQ(parse.Results(), (std::vector<Fields>{{L"one"}}));
}

TEST(CZelkRegExp, ExpressionTooCostlyIsAFailedStep)
{
    // Boost gives up on this backtracking after finding "ab"; the step then
    // acts on nothing, and with skiponerror it ends the chain.
    const std::wstring page = L"ab " + std::wstring(3000, L'a');
    const std::string first = Step(0, 3, "/^ab/", "first");
    SchemeRun lenient;
    lenient.Run(*SchemeOf(first + Step(0, 3, "/(a+)+b/", "${0}")), page);
    EXPECT_EQ(lenient.Results(), (std::vector<Fields>{{L"first"}}));
    SchemeRun skipping;
    skipping.Run(*SchemeOf(first + Step(0, 3, "/(a+)+b/", "${0}", "<skiponerror>1</skiponerror>")),
                 page);
    EXPECT_TRUE(skipping.Results().empty());
}

TEST(CZelkRegExp, ExternalLibraryMatchesInPlaceOfTheExpression)
{
    // The test library's "literal" finds the pattern as plain text. The
    // registry looks for libraries in the per-user folder, which this test
    // is the first in its program to ask for.
    TempDir data;
    // Points the per-user data folder at the temporary directory for the scope of this test.
    ScopedEnv home("XDG_DATA_HOME", data.PathUtf8());
    const std::filesystem::path folder = data.PathUtf8("Zelk3/parsers");
    std::filesystem::create_directories(folder);
    ::chmod(data.PathUtf8("Zelk3").c_str(), 0700);
    ::chmod(folder.c_str(), 0700);
    // Installs the built test library under the file name that the step's extDLL asks for.
    std::filesystem::copy_file(TestPath(ZELK_TEST_PARSER_LIB), folder / "literal.so");

    const std::string external = "<extDLL>literal.so</extDLL><extFunction>literal</extFunction>";
    SchemePtr scheme = SchemeOf(Step(0, 3, "(x)", "${0}", external));
    // Checked first: if loading had failed, the run below would quietly use the built-in
    // expression and test the fallback instead.
    ASSERT_TRUE(scheme->GetRegExps()[0]->IsExternalLoaded());
    SchemeRun parse;
    parse.Run(*scheme, L"(x) x");
    EXPECT_EQ(parse.Results(), (std::vector<Fields>{{L"(x)"}}));

    // A library that is not there leaves the step to the expressions.
    SchemePtr fallback = SchemeOf(
        Step(0, 3, "(x)", "${0}", "<extDLL>missing.so</extDLL><extFunction>literal</extFunction>"));
    EXPECT_FALSE(fallback->GetRegExps()[0]->IsExternalLoaded());
    SchemeRun builtIn;
    builtIn.Run(*fallback, L"(x) x");
    // As an expression, (x) is a group around x, so both the x inside the brackets and the lone x
    // match, and ${0} gives 'x' twice.
    EXPECT_EQ(builtIn.Results(), (std::vector<Fields>{{L"x"}, {L"x"}}));
}

} // namespace
