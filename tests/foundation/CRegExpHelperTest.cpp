/*
 * Tests CRegExpHelper, which takes either a slash-delimited literal with trailing flag letters or
 * a bare pattern. With it the helper searches, reports match offsets, collects every match or
 * split piece, and replaces in wide text; narrow variants treat text as raw bytes. The cases cover
 * flag parsing, group capture, how a repeated scan steps past empty matches while keeping anchors
 * meaningful, split mode, format syntax, giving up on catastrophic backtracking, a stop flag, UI
 * pumping on the GUI thread, and naming constructs the engine cannot express.
 */
#include "foundation/CRegExpHelper.h"

#include "platform/UiPump.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Groups = std::vector<std::wstring>;
using Matches = std::vector<Groups>;

// A text on which a nested repeat backtracks without end.
std::wstring Catastrophic(const wchar_t* prefix)
{
    // With 2000 a's and no b, (a+)+b tries exponentially many ways to split the run before it
    // fails.
    return prefix + std::wstring(2000, L'a');
}

} // namespace

TEST(CRegExpHelper, ParsesLiterals)
{
    struct Case
    {
        const wchar_t* literal;
        bool valid;
        const wchar_t* pattern;
        RegExpFlags flags;
    } cases[] = {
        {L"/a\\/b/i", true, L"a\\/b", {.ignoreCase = true}},
        {L"abc/i", true, L"abc/i", {}},
        {L"  /x y/ms-x  ",
         true,
         L"x y",
         {.multiLine = true, .dotAll = true, .fullFormat = true, .split = true}},
        {L"/a/iiii", true, L"a", {.ignoreCase = true}},
        {L"/a/b/", true, L"a/b", {}},
        {L"/abc/I", false, L"", {}},
        {L"/abc", false, L"", {}},
        {L"/a/m s", false, L"", {}},
        {L"/a/1", false, L"", {}},
        {L"//i", false, L"", {}},
        {L"/i", false, L"", {}},
        {L"/", false, L"", {}},
        {L" \t ", false, L"", {}},
        {L"", false, L"", {}},
    };
    // The flag letters are i, m, s, x and '-' for split, and repeats are allowed. Upper case,
    // digits, spaces among the flags, an empty pattern or a missing closing slash reject the
    // literal. Text that does not start with a slash is taken whole as the pattern, after the
    // outer whitespace is trimmed.
    for (const auto& c : cases) {
        std::wstring pattern = L"untouched";
        RegExpFlags flags;
        // split starts true so the cases show that a valid parse resets every flag instead of only
        // setting the named ones.
        flags.split = true;
        ASSERT_EQ(CRegExpHelper::ParsePattern(c.literal, pattern, flags), c.valid) << c.literal;
        // A rejected literal must leave pattern untouched.
        if (!c.valid) {
            EXPECT_EQ(pattern, L"untouched") << c.literal;
            continue;
        }
        EXPECT_EQ(pattern, c.pattern) << c.literal;
        EXPECT_EQ(flags.ignoreCase, c.flags.ignoreCase) << c.literal;
        EXPECT_EQ(flags.multiLine, c.flags.multiLine) << c.literal;
        EXPECT_EQ(flags.dotAll, c.flags.dotAll) << c.literal;
        EXPECT_EQ(flags.fullFormat, c.flags.fullFormat) << c.literal;
        EXPECT_EQ(flags.split, c.flags.split) << c.literal;
    }
    std::string pattern;
    RegExpFlags flags;
    // The narrow ParseRegExpString follows the same rules, and the escaped slash stays in the
    // pattern as written.
    EXPECT_TRUE(ParseRegExpString(std::string_view("/a\\/b/i"), pattern, flags));
    EXPECT_EQ(pattern, "a\\/b");
}

TEST(CRegExpHelper, SearchesWithFlagsAndGroups)
{
    struct Case
    {
        const wchar_t* literal;
        const wchar_t* text;
        bool found;
        Groups groups;
    } cases[] = {
        {L"/^b/", L"a\nb", false, {}},
        {L"/^b/m", L"a\nb", true, {L"b"}},
        {L"/a$/", L"a\nb", false, {}},
        {L"/a$/m", L"a\nb", true, {L"a"}},
        {L"/a.b/", L"a\nb", false, {}},
        {L"/a.b/", L"a\rb", false, {}},
        {L"/a.b/s", L"a\nb", true, {L"a\nb"}},
        {L"/ABC/", L"xabc", false, {}},
        {L"/ABC/i", L"xabc", true, {L"abc"}},
        {L"/\u00c9t\u00c9/i", L"\u00e9t\u00e9", true, {L"\u00e9t\u00e9"}},
        {L"/^\\w+$/", L"caf\u00e9", true, {L"caf\u00e9"}},
        // x chooses the replacement syntax, not a free-spacing pattern.
        {L"/a b/x", L"a b", true, {L"a b"}},
        {L"/(\\d)(x)?(y)/", L"1y", true, {L"1y", L"1", L"", L"y"}},
        {L"(\\w+)@(\\w+)", L"to: ann@host", true, {L"ann@host", L"ann", L"host"}},
        {L"/a*/", L"", true, {L""}},
        {L"/(/", L"(", false, {}},
        {L"/[a/", L"[a", false, {}},
        {L"/a{2,1}/", L"aa", false, {}},
        {L"/a/Q", L"a", false, {}},
    };
    // groups starts with a stale entry to show that a match replaces the vector, and the null call
    // shows that groups are optional. An optional group that did not take part comes back as an
    // empty string. Without m, ^ and $ see only the ends of the text, and without s a dot rejects
    // both \n and \r. Faulty patterns and unknown flags just report no match.
    for (const auto& c : cases) {
        Groups groups{L"stale"};
        EXPECT_EQ(CRegExpHelper::Search(c.literal, c.text, &groups), c.found) << c.literal;
        EXPECT_EQ(CRegExpHelper::Search(c.literal, c.text, nullptr), c.found) << c.literal;
        if (c.found) {
            EXPECT_EQ(groups, c.groups) << c.literal;
        }
    }
}

TEST(CRegExpHelper, FaultyLiteralLeavesOutputsAlone)
{
    Groups groups{L"kept"};
    std::size_t start = 7, end = 9;
    std::wstring result = L"kept";
    // A pattern that fails to compile returns false before writing groups, offsets or result.
    EXPECT_FALSE(CRegExpHelper::Search(L"/(/", L"(", &groups));
    EXPECT_FALSE(CRegExpHelper::FindFirst(L"/(/", L"(", start, end));
    EXPECT_FALSE(CRegExpHelper::Replace(L"/(/", L"x", L"(", result));
    EXPECT_EQ(groups, Groups{L"kept"});
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(end, 9u);
    EXPECT_EQ(result, L"kept");
    // No match is not a fault: the groups are emptied.
    EXPECT_FALSE(CRegExpHelper::Search(L"/z/", L"abc", &groups));
    EXPECT_TRUE(groups.empty());
}

TEST(CRegExpHelper, FindsFirstMatchOffsets)
{
    std::size_t start = 0, end = 0;
    // Offsets count wide characters from the start and end one past the match, so "123" spans 3 to
    // 6.
    ASSERT_TRUE(CRegExpHelper::FindFirst(L"/\\d+/", L"ab 123 45", start, end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 6u);
    EXPECT_FALSE(CRegExpHelper::FindFirst(L"/\\d+/", L"none", start, end));
}

TEST(CRegExpHelper, MatchesAll)
{
    struct Case
    {
        const wchar_t* literal;
        const wchar_t* text;
        int count;
        Matches matches;
    } cases[] = {
        {L"/(\\d)(x)?/", L"1x2", 2, {{L"1x", L"1", L"x"}, {L"2", L"2", L""}}},
        // Anchors and word boundaries see the text before a later match.
        {L"/^a/", L"aaa", 1, {{L"a"}}},
        {L"/^a/m", L"a\naa", 2, {{L"a"}, {L"a"}}},
        {L"/\\ba/", L"aa a", 2, {{L"a"}, {L"a"}}},
        {L"/\\Bb/", L"abb", 2, {{L"b"}, {L"b"}}},
        {L"/(?<=a)b/", L"abab", 2, {{L"b"}, {L"b"}}},
        // Empty matches move the scan on.
        {L"/x*/", L"ab", 3, {{L""}, {L""}, {L""}}},
        {L"/a*/", L"baa", 2, {{L""}, {L"aa"}}},
        {L"/\\b/", L"ab cd", 4, {{L""}, {L""}, {L""}, {L""}}},
        {L"/z/", L"abc", 0, {}},
        {L"/a*/", L"", 1, {{L""}}},
        // Split: the pieces between matches, then the rest.
        {L"/,/-", L"a,b,,c", 3, {{L"a"}, {L"b"}, {}, {L"c"}}},
        {L"/,/-", L",a", 1, {{}, {L"a"}}},
        {L"/,/-", L"a,", 1, {{L"a"}}},
        {L"/;/-", L"abc", 0, {}},
        {L"/(/", L"(", 0, {}},
        // A search that looks for a rare character first finds the matches
        // of every branch, each standing at its own distance before it.
        {L"/x@|yyyyy@/", L"aa yyyyy@ x@", 2, {{L"yyyyy@"}, {L"x@"}}},
        {L"/ab:c|de\\?f/i", L"DE?F ab:c", 2, {{L"DE?F"}, {L"ab:c"}}},
        {L"/\\w{0,10}@\\w+/", L"1234567890@x a@", 1, {{L"1234567890@x"}}},
        {L"/\\s{0,3}[\\[({]\\s?x/i", L"a   (X b{x [ x", 3, {{L"   (X"}, {L"{x"}, {L" [ x"}}},
    };
    // In split mode the count is the number of separators. Each piece is a one-entry group, or an
    // empty group when the piece is empty. A trailing empty piece is dropped, and text with no
    // separator yields no pieces. An empty match moves the scan one character on, but one right
    // where the previous match ended is not counted: a* on baa gives "" and then "aa" only.
    for (const auto& c : cases) {
        // The stale entry shows that MatchAll clears the vector before filling it.
        Matches matches{{L"stale"}};
        EXPECT_EQ(CRegExpHelper::MatchAll(c.literal, c.text, nullptr, matches), c.count)
            << c.literal << " on " << c.text;
        EXPECT_EQ(matches, c.matches) << c.literal << " on " << c.text;
    }
}

TEST(CRegExpHelper, ReplacesWithFormats)
{
    struct Case
    {
        const wchar_t* literal;
        const wchar_t* format;
        const wchar_t* text;
        const wchar_t* result;
    } cases[] = {
        {L"/(\\d+)-/", L"[$1]", L"12-34-5", L"[12][34]5"},
        {L"/(\\d+)-/", L"[\\1]", L"12-34-5", L"[12][34]5"},
        {L"/(\\d+)-/", L"<$0|$&|${1}0|$$>", L"12-", L"<12-|12-|120|$>"},
        {L"/(a)|(b)/x", L"(?1A:B)", L"abc", L"ABc"},
        {L"/(a)|(b)/", L"(?1A:B)", L"a", L"(?1A:B)"},
        {L"/^a/", L"b", L"aaa", L"baa"},
        {L"/^a/m", L"b", L"a\na", L"b\nb"},
        {L"/x*/", L"-", L"ab", L"-a-b-"},
        {L"/z/", L"-", L"abc", L"abc"},
        {L"/\\s+/", L" ", L"a \t\n b", L"a b"},
        {L"/<br>/i", L"\\n", L"a<BR>b", L"a\nb"},
    };
    // $n, backslash-n, ${n}, $0 and $& insert groups, and $$ is a dollar, so ${1}0 gives 120. The
    // conditional (?1A:B) is understood only under the x flag and is otherwise copied literally.
    for (const auto& c : cases) {
        std::wstring result = L"stale";
        EXPECT_TRUE(CRegExpHelper::Replace(c.literal, c.format, c.text, result)) << c.literal;
        EXPECT_EQ(result, c.result) << c.literal << " on " << c.text;
    }
    std::string bytes;
    // ReplaceA applies the same format rules to byte strings and also fails on a pattern that does
    // not compile.
    EXPECT_TRUE(CRegExpHelper::ReplaceA("/(\\d+)-/", "[$1]", "12-34-5", bytes));
    EXPECT_EQ(bytes, "[12][34]5");
    EXPECT_FALSE(CRegExpHelper::ReplaceA("/(/", "x", "(", bytes));
}

// Byte strings are not decoded: the bytes of "é" are no letters there.
TEST(CRegExpHelper, NarrowSearchWorksOnBytes)
{
    std::vector<std::string> groups;
    EXPECT_FALSE(RegExpSearch("/^\\w+$/", "caf\xc3\xa9", &groups));
    EXPECT_TRUE(RegExpSearch("/^\\w+$/", "cafe", &groups));
    // The i flag still folds ASCII letters in byte mode, and groups[0] is the whole match.
    ASSERT_TRUE(RegExpSearch("/charset=([^\"'>]+)/i", "<META CHARSET=utf-8>", &groups));
    EXPECT_EQ(groups, (std::vector<std::string>{"CHARSET=utf-8", "utf-8"}));
    EXPECT_TRUE(CRegExpHelper::Search(L"/^\\w+$/", L"caf\u00e9", nullptr));
}

TEST(CRegExpHelper, GivesUpOnCatastrophicBacktracking)
{
    const wchar_t* literal = L"/(a+)+b/";
    std::wstring result = L"kept";
    // The library's complexity limit comes back as a plain false, and Replace then leaves result
    // unchanged.
    EXPECT_FALSE(CRegExpHelper::Search(literal, Catastrophic(L""), nullptr));
    EXPECT_FALSE(CRegExpHelper::Replace(literal, L"x", Catastrophic(L""), result));
    EXPECT_EQ(result, L"kept");
    EXPECT_FALSE(RegExpSearch("/(a+)+b/", std::string(2000, 'a'), nullptr));

    // What was found before the library gave up stays, with no split rest.
    Matches matches;
    bool gaveUp = false;
    // Here ab is matched before the run of a's, so one match survives and gaveUp reports the stop.
    EXPECT_EQ(CRegExpHelper::MatchAll(literal, Catastrophic(L"ab"), nullptr, matches, &gaveUp), 1);
    EXPECT_EQ(matches, (Matches{{L"ab", L"a"}}));
    EXPECT_TRUE(gaveUp);
    // gaveUp is written false again by a scan that completes.
    EXPECT_EQ(CRegExpHelper::MatchAll(literal, L"aab", nullptr, matches, &gaveUp), 1);
    EXPECT_FALSE(gaveUp);
    // Split mode still hands back the piece x before the ab separator.
    EXPECT_EQ(CRegExpHelper::MatchAll(L"/(a+)+b/-", Catastrophic(L"xab"), nullptr, matches), 1);
    EXPECT_EQ(matches, (Matches{{L"x"}}));
}

TEST(CRegExpHelper, StopFlagEndsTheScan)
{
    // A stop flag that is already nonzero ends the scan before the first match, so the count is 0
    // and the stale entry is gone.
    std::atomic<int> stop{1};
    Matches matches{{L"stale"}};
    EXPECT_EQ(CRegExpHelper::MatchAll(L"/a/", L"aaa", &stop, matches), 0);
    EXPECT_TRUE(matches.empty());
}

// Only the GUI thread pumps during a scan; a handler run by the pump may stop it.
TEST(CRegExpHelper, PumpsOnlyOnTheGuiThread)
{
    std::atomic<int> stop{0};
    int pumped = 0;
    // The pump counts its calls and sets stop on the second one, acting like a UI handler that
    // cancels.
    platform::SetUiPump([&] {
        if (++pumped == 2)
            stop = 1;
    });
    Matches matches;
    int count = -1;
    // No pump runs on the worker thread, so all four matches are found and pumped stays 0.
    std::thread worker([&] { count = CRegExpHelper::MatchAll(L"/a/", L"aaaa", &stop, matches); });
    worker.join();
    EXPECT_EQ(count, 4);
    EXPECT_EQ(pumped, 0);

    // On the test thread the pump runs during the scan, and its second run sets stop, which ends
    // the scan at two matches.
    EXPECT_EQ(CRegExpHelper::MatchAll(L"/a/", L"aaaa", &stop, matches), 2);
    EXPECT_EQ(pumped, 2);
    // Clearing the pump keeps the lambda, which refers to this test's locals, from running after
    // the test.
    platform::SetUiPump({});
}

// Constructs the engine cannot express are named for the schemes reader's
// message; what it can express, or what is faulty anyway, names nothing.
TEST(CRegExpHelper, NamesSyntaxTheEngineCannotExpress)
{
    // A named-character escape and an equivalence class naming more than one character are each
    // reported by a short description.
    EXPECT_EQ(CRegExpHelper::UnsupportedConstruct(L"/a\\N{space}b/"), L"\\N (a character by name)");
    EXPECT_EQ(CRegExpHelper::UnsupportedConstruct(L"/[[=ae=]x]/i"), L"[=ae=]");
    // A multi-character collating element is not named, but the search with it fails.
    EXPECT_FALSE(CRegExpHelper::Search(L"/[[.space.]]/", L" ", nullptr));
    // Single-character collating elements and equivalence classes are expressible, so nothing is
    // named. Faulty or empty literals name nothing either.
    for (const wchar_t* fine : {L"/[[.a.][=b=]]+/", L"/\\w+@\\w+/i", L"/(/", L""}) {
        EXPECT_EQ(CRegExpHelper::UnsupportedConstruct(fine), L"") << fine;
    }
    EXPECT_TRUE(CRegExpHelper::Search(L"/^[[.a.][=b=]]+$/", L"abba", nullptr));
}

// Text need not be valid UTF-32: a lone surrogate is a character that no
// class but "." takes, and the match hands it back as it was.
TEST(CRegExpHelper, TextWithLoneSurrogatesIsMatchedAsItIs)
{
    // 0xd800 is a high surrogate with no partner, placed between two words.
    const std::wstring text = std::wstring(L"ab") + static_cast<wchar_t>(0xd800) + L"cd";
    Matches matches;
    // \w does not take the surrogate, so the text splits into two words.
    EXPECT_EQ(CRegExpHelper::MatchAll(L"/\\w+/", text, nullptr, matches), 2);
    EXPECT_EQ(matches, (Matches{{L"ab"}, {L"cd"}}));
    std::vector<std::wstring> groups;
    ASSERT_TRUE(CRegExpHelper::Search(L"/b(.)c/", text, &groups));
    // The dot takes the surrogate, and the group returns that same single unit.
    EXPECT_EQ(groups[1], std::wstring(1, static_cast<wchar_t>(0xd800)));
}
