// What must stand around a search's required character: places the
// characters after or before them exclude are ruled out, and no match is
// ever lost by it.
#include "foundation/CRegExpHelper.h"
#include "foundation/RegExpDialect.h"
#include "foundation/RegExpFollow.h"
#include "foundation/RegExpLiteral.h"

#include <gtest/gtest.h>

namespace {

using Matches = std::vector<std::vector<std::wstring>>;

// The automaton for the places of ":", "=", "@" or "<" in a literal
// ("/.../flags").
std::unique_ptr<const RegExpFollow> FollowOf(const std::wstring& literal)
{
    std::wstring pattern;
    RegExpFlags flags;
    std::wstring translated;
    std::wstring construct;
    if (!ParseRegExpString(literal, pattern, flags) ||
        TranslateRegExp(pattern, flags, true, translated, construct) != DialectOutcome::Translated)
        return nullptr;
    std::vector<RequiredCharacter> branches;
    const auto rank = [](char32_t c) {
        return std::u32string_view(U":=@<").find(c) != std::u32string_view::npos ? 0 : -1;
    };
    if (!RequiredCharacters(translated, rank, branches))
        return nullptr;
    return RegExpFollow::Build(translated, branches);
}

} // namespace

TEST(RegExpFollow, RulesOutPlacesByTheCharactersAroundThem)
{
    const struct
    {
        const wchar_t* literal;
        const wchar_t* text; // the place judged: the first of ":=@<"
        bool may;
    } cases[] = {
        {L"/\\s{0,3}<\\s{0,3}(?:at|@)\\s{0,3}>/i", L"< AT >", true},
        {L"/\\s{0,3}<\\s{0,3}(?:at|@)\\s{0,3}>/i", L"<a href>", false},
        {L"/\\s{0,3}<\\s{0,3}(?:at|@)\\s{0,3}>/i", L"<    @>", false}, // four spaces
        {L"/@(?:x|yz)+\\./", L"@yzx.", true},
        {L"/@(?:x|yz)+\\./", L"@yx.", false},
        // Look-arounds and anchors read no text.
        {L"/=(?!b)\\b\\w$/", L"=b", true},
        // A character outside ASCII may be any such character.
        {L"/:\\x{e9}/", L":\u00e8", true},
        {L"/:\\x{e9}/", L":e", false},
        // The text ends before what must follow.
        {L"/:ab/", L":a", false},
        // A long repeat reads as one without bound; a short one as written.
        {L"/:a{5}b/", L":aaab", true},
        {L"/:a{5}b/", L":aab", false},
        {L"/:a{1,2}b/", L":aaab", false},
        {L"/:[^<>]+>/", L":<", false},
        {L"/:[^<>]+>/", L":x y>", true},
        {L"/:\\Qa.b\\E/", L":a.b", true},
        {L"/:\\Qa.b\\E/", L":axb", false},
        {L"/:[\\x{41}-\\x{43}\\d]/", L":B", true},
        {L"/:[\\x{41}-\\x{43}\\d]/", L":7", true},
        {L"/:[\\x{41}-\\x{43}\\d]/", L":D", false},
        // Judging ends where the automaton cannot follow the expression.
        {L"/(a):x\\1b/", L"a:xy", true},
        {L"/(a):x\\1b/", L"a:y", false},
        // Each branch judges the places of its own characters.
        {L"/a:b|c=d|e:f/", L"e:f", true},
        {L"/a:b|c=d|e:f/", L"a:d", false},
        {L"/a:b|c=d|e:f/", L"c=d", true},
        // What stands before the place, read backwards.
        {L"/ab:c/", L"ab:c", true},
        {L"/ab:c/", L"xb:c", false},
        {L"/ab:c/", L"b:c", false}, // the text begins first
        {L"/(?:tel|callto):\\d/i", L"a CallTo:5", true},
        {L"/(?:tel|callto):\\d/i", L"http:5", false},
        {L"/\\bx{2,9}:/", L"a xxxxx:", true},
        {L"/\\bx{2,9}:/", L"a x:", false},
    };
    for (const auto& c : cases) {
        const auto follow = FollowOf(c.literal);
        ASSERT_TRUE(follow) << c.literal;
        const std::wstring text = c.text;
        EXPECT_EQ(follow->MayMatchAt(text.data(), text.size(), text.find_first_of(L":=@<")),
                  c.may)
            << c.literal << " on " << c.text;
    }
    // Nothing to judge: what stands around may be empty, or cannot be read.
    EXPECT_FALSE(FollowOf(L"/\\b:$/"));
    EXPECT_FALSE(FollowOf(L"/(a)\\1:\\1/"));
}

// The same matches as the expression wrapped in a group, which no search
// looks into for a required character.
TEST(RegExpFollow, SearchesFindWhatTheWholeExpressionFinds)
{
    const struct
    {
        const wchar_t* pattern;
        const wchar_t* flags;
        const wchar_t* text;
        int count;
    } cases[] = {
        {L"\\s{0,3}[\\[({<]\\s{0,3}(?:at|@)\\s{0,3}[\\])}>]\\s{0,3}", L"i",
         L"a [at] b <a href=x> c ( AT ) d <@> <p>", 3},
        {L"(?:ab|c)*:\\d{2,5}x", L"", L"c:12x ab:1x abab:12345x :99x :123456x", 3},
        {L"\\bxmpp:([\\w.]+@\\w+)|\\bJabber\\s?[:=]\\s?(\\w+@\\w+)", L"i",
         L"xmpp:a@b Jabber = c@d href=\"x\" jabber:e@f http://x", 3},
        {L":(\\w)\\1", L"", L":aa :ab :bb", 2},
        {L"@[^<>]{0,2000}>", L"", L"@ x> @<> @\u00e9>", 2},
        {L"=x?$", L"", L"a=b a=", 1},
        {L"(?<=\\d)\\.(?=\\d)\\d+", L"", L"1.5 a.b 2.", 1},
        {L"<a\\s[^<>]{0,40}?href=[\"']?(?:tel|callto):(\\d+)", L"i",
         L"<a href=http://x> <a href=\"tel:123\"> <A HREF='CALLTO:45'> tel:6", 2},
        {L"(?:\\w\\.){2,}:\\d", L"", L"a.b.:1 .:2 x.:3 a.b.c.:4", 2},
        // Every match begins with a letter: the "." is looked for instead.
        {L"wa\\.me\\/(\\d{3,5})|whatsapp\\.com\\/send\\?phone=(\\d+)", L"i",
         L"x.y WA.me/123 wa.me/12 Whatsapp.com/send?phone=9 127.0.0.1 wa.me/4567", 3},
    };
    // A long text, whose places of a common character are found through
    // masks of 64 characters: one on each side of every mask's edge.
    std::wstring tags;
    for (int i = 0; i < 12; ++i)
        tags += i % 3 == 0 ? L"<p>[at]ab cd " : L"<a href=x>y</a> (@)";
    for (int i = 0; i < 50; ++i)
        tags += L"(@)";
    const std::wstring longText = tags + L" <AT>";
    for (const auto& c : cases) {
        const std::wstring bare = L"/" + std::wstring(c.pattern) + L"/" + c.flags;
        const std::wstring wrapped = L"/(?:" + std::wstring(c.pattern) + L")/" + c.flags;
        Matches found;
        Matches expected;
        EXPECT_EQ(CRegExpHelper::MatchAll(bare, c.text, nullptr, found), c.count) << bare;
        CRegExpHelper::MatchAll(wrapped, c.text, nullptr, expected);
        EXPECT_EQ(found, expected) << bare;
    }
    Matches found;
    Matches expected;
    const wchar_t* bracketed = L"/\\s{0,3}[\\[({<]\\s{0,3}(?:at|@)\\s{0,3}[\\])}>]\\s{0,3}/i";
    EXPECT_EQ(CRegExpHelper::MatchAll(bracketed, longText, nullptr, found), 63);
    CRegExpHelper::MatchAll(L"/(?:\\s{0,3}[\\[({<]\\s{0,3}(?:at|@)\\s{0,3}[\\])}>]\\s{0,3})/i",
                            longText, nullptr, expected);
    EXPECT_EQ(found, expected);
}
