/*
 * Exercises the keyword formula compiler and matcher. CompileKeywordFormula turns text into an
 * expression of numbered placeholders ${n} joined by the &, | and parenthesis operators, plus a
 * list of lower-cased terms. MatchKeywordFormula evaluates that expression against the part of a
 * page or URL chosen by the scope. The tests cover trimming, escaping and the refusal of formulas
 * without terms, and matching with inversion both through a prebuilt DocumentScopes and through
 * the overload that takes the page and URL. They also check DocumentScopes' head, body, title and
 * meta texts against reference expressions, and IsUsableKeywordFormula as the editors' acceptance
 * test.
 */
#include "filters/KeywordFormula.h"

#include "foundation/CRegExpHelper.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compiles the text for the whole-document scope without inversion and returns its expression, or
// the marker "(none)" when the compiler refuses, so refusals compare as strings.
std::string Expression(const wchar_t* text)
{
    KEYWORDS_FORMULA formula;
    return CompileKeywordFormula(text, formula, KS_DOCUMENT, false) ? formula.expression : "(none)";
}

// What a scope's expression finds in page, each match lower-cased, joined by
// a line feed.
std::wstring ExpressionScope(const wchar_t* literal, const std::wstring& page)
{
    // MatchAll fills one row per match, and only the first element of each row is joined.
    std::vector<std::vector<std::wstring>> matches;
    CRegExpHelper::MatchAll(literal, page, nullptr, matches);
    std::wstring joined;
    for (std::size_t i = 0; i < matches.size(); ++i)
        joined += (i ? L"\n" : L"") + platform::ToLower(matches[i].front());
    return joined;
}

} // namespace

TEST(KeywordFormula, CompilesTermsAndOperators)
{
    struct Case
    {
        const wchar_t* text;
        const char* expression;
        // Terms come out lower-cased and trimmed at their ends: "  Price " gives the single term
        // "price" and the expression "${0}".
        std::vector<std::wstring> terms;
    } cases[] = {
        {L"  Price ", "${0}", {L"price"}},
        {L"(cheap|discount)&hotel", "(${0}|${1})&${2}", {L"cheap", L"discount", L"hotel"}},
        {L"a & b", "${0}&${1}", {L"a", L"b"}},
        {L"a\\&b", "${0}", {L"a&b"}},                 // an escaped operator is text
        {L"cheap  hotel", "${0}", {L"cheap  hotel"}}, // blanks stay inside a term
        {L"a\\\\b|c", "${0}|${1}", {L"a\\b", L"c"}},
        {L"\"Quoted\" x\\", "${0}", {L"\"quoted\" x\\"}}, // a last backslash is kept
        {L"a||b", "${0}||${1}", {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        KEYWORDS_FORMULA formula;
        // A scope of -3 and inversion on are passed to show that the compiler stores both as
        // given, whatever their values.
        ASSERT_TRUE(CompileKeywordFormula(c.text, formula, -3, true)) << c.text;
        EXPECT_EQ(formula.expression, c.expression) << c.text;
        EXPECT_EQ(formula.terms, c.terms) << c.text;
        EXPECT_EQ(formula.scope, -3);
        EXPECT_TRUE(formula.inverted);
    }
    // Empty text, blanks, operators alone and a lone backslash all leave no term, so compilation
    // fails and Expression gives "(none)".
    for (const wchar_t* none : {L"", L"   ", L"&|()", L"( | )", L"\\"})
        EXPECT_EQ(Expression(none), "(none)") << none;
    // "\" alone trims to no term; a blank between terms is no operator.
    EXPECT_EQ(Expression(L"x \\ "), "${0}");
}

TEST(KeywordFormula, MatchesByScopeAndInversion)
{
    // The title holds cheap and HOTEL, the meta keywords inside the head hold Rooms, and the body
    // holds price and discount. Terms are lower-cased, so capitals in the page still match.
    const std::wstring page =
        L"<html><HEAD><title>Cheap HOTEL deals</title><meta name=\"keywords\" content=\"Rooms\">"
        L"</head><body><p>Hotel Price list</p><p>discount</p></body></html>";
    // The capitals in the host and path still match the term book.test/offers, so the URL scope is
    // compared case-insensitively too.
    const std::wstring url = L"http://Book.Test/Offers?id=7";
    struct Case
    {
        const wchar_t* formula;
        int scope;
        bool inverted;
        bool matches;
    } cases[] = {
        {L"price", KS_DOCUMENT, false, true},
        {L"price", KS_DOCUMENT, true, false},
        {L"PRICE", KS_TITLE, false, false},
        {L"(cheap|discount)&hotel", KS_TITLE, false, true},
        {L"discount&hotel", KS_TITLE, false, false}, // discount only in the body
        {L"discount&hotel", KS_BODY, false, true},
        {L"rooms", KS_META, false, true},
        {L"rooms", KS_HEAD, false, true},
        {L"rooms", KS_BODY, false, false},
        {L"book.test/offers", KS_URL, false, true},
        {L"price", KS_URL, false, false},
        {L"price", 7, false, false}, // no such scope: nothing present
        {L"price", 7, true, true},
        {L"price|missing", KS_DOCUMENT, true, true}, // inversion per term
        {L"price|hotel", KS_DOCUMENT, true, false},
        {L"(price|hotel", KS_DOCUMENT, false, false}, // refused by the evaluator
        {L"price&", KS_DOCUMENT, false, true},        // one term: no evaluation
    };
    // One DocumentScopes serves every case. The second check runs each case through the overload
    // taking page and URL, which must agree.
    DocumentScopes scopes(page, url);
    for (const Case& c : cases) {
        KEYWORDS_FORMULA formula;
        // Compilation succeeds even for "(price|hotel" and "price&". The evaluator refuses the
        // first, while a formula with one term is decided by that term alone.
        ASSERT_TRUE(CompileKeywordFormula(c.formula, formula, c.scope, c.inverted));
        // Inversion applies to each term before the operators. For price|missing, not-price is
        // false and not-missing is true, so the OR holds; for price|hotel both inverted terms are
        // false.
        EXPECT_EQ(MatchKeywordFormula(scopes, formula), c.matches)
            << c.formula << " scope " << c.scope;
        EXPECT_EQ(MatchKeywordFormula(page, url, formula), c.matches) << c.formula;
    }
}

TEST(KeywordFormula, ThousandTermOrList)
{
    std::wstring text;
    // The trailing x keeps one term from being a prefix of another, so word1 cannot be found
    // inside word1000x.
    for (int i = 0; i < 1000; ++i)
        text += std::wstring(i ? L"|" : L"") + L"word" + std::to_wstring(i) + L"x";
    KEYWORDS_FORMULA formula;
    ASSERT_TRUE(CompileKeywordFormula(text, formula, KS_DOCUMENT, false));
    ASSERT_EQ(formula.terms.size(), 1000u);
    // WORD999X in mixed-case text must match the last term, ${999}. word1000x contains none of the
    // thousand terms.
    EXPECT_TRUE(MatchKeywordFormula(L"only WORD999X here", L"http://a.test/", formula));
    EXPECT_FALSE(MatchKeywordFormula(L"word1000x", L"http://a.test/", formula));
}

// The head and body scopes are found by a linear search; they must equal
// what the expressions find.
TEST(KeywordFormula, ScopesEqualTheirExpressions)
{
    // The pages cover upper case, nested and repeated tags, a missing closing tag, blanks inside
    // tags, a closing tag before its opening tag, and text with no markup.
    const std::wstring pages[] = {
        L"<html><head><title>A</title></head><body>x</body></html>",
        L"<HTML><HEAD>\n<TITLE>Up</TITLE><META NAME=a></HEAD><BODY class=b>y</BODY></HTML>",
        L"<head><head>nested</head></head><body><body>two</body>\n</body>tail",
        L"<header>h</header><head>x</head>",
        L"<table><tbody><tr><td>1</td></tr></tbody><tbody>2</tbody></table>", // no </body>
        L"<body>no closing tag<p>text",
        L"<div data-x=\"body\">a</div>< / body >",
        L"<a>body</a> <b href='nobody'>c</ body>",
        L"</body><body>closing first",
        L"< head >a< / head >< title id=1 >T</ title ><title>Two</title>",
        L"plain text without markup",
        L"<p>text</p><meta a><meta b>",
    };
    const struct
    {
        int scope;
        // The head and body expressions use a greedy .* with the s flag, so they run from the
        // first opening tag to the last closing tag. The body expression accepts any tag
        // containing body, such as tbody or an attribute value.
        const wchar_t* literal;
    } scopes[] = {
        {KS_TITLE, L"/<\\s*title[^>]*>[^<]*<\\s*/\\s*title\\s*>/is"},
        {KS_META, L"/<\\s*meta[^>]*>/is"},
        {KS_HEAD, L"/<\\s*head.*<\\s*/\\s*head\\s*>/is"},
        {KS_BODY, L"/<[^>]*body.*<\\s*/\\s*body\\s*>/is"},
    };
    for (const std::wstring& page : pages) {
        // An empty URL is passed, since only the page scopes are compared here.
        DocumentScopes document(page, L"");
        // Each scope's text must equal the lower-cased matches of its expression joined by line
        // feeds, so several title or meta elements give several lines.
        for (const auto& scope : scopes)
            EXPECT_EQ(document.Text(scope.scope), ExpressionScope(scope.literal, page))
                << "scope " << scope.scope << " of " << page;
        // The whole-document scope is the page lower-cased, with nothing removed.
        EXPECT_EQ(document.Text(KS_DOCUMENT), platform::ToLower(page));
    }
}

// What the rule editors accept: a formula that can ever match.
TEST(KeywordFormula, UsableFormulasHaveTermsAndPairedOperators)
{
    // A usable formula is stricter than a compilable one. "a&" compiles to one term but is refused
    // here, since each operator needs terms on both sides and parentheses must pair.
    const struct
    {
        const wchar_t* text;
        bool usable;
    } cases[] = {
        {L"forum", true},          {L"(cheap|discount)&hotel", true}, {L"a\\&b", true},
        {L"price list", true},     {L"", false},                      {L"   ", false},
        {L"&", false},             {L"()", false},                    {L"(a|b", false},
        {L"a&", false},            {L"a)(b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUsableKeywordFormula(c.text), c.usable) << c.text;
}
