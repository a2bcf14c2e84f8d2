// Formulas: the grammar's precedence and odd corners, the nesting bound, and
// values the bit operations cannot take.
#include "filters/FormulaEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Outcome
{
    int ok;
    double value;
};

// Presets value to -1, so the 0 expected after a refusal shows that EvaluateFormula wrote it.
Outcome Evaluate(std::string text, double x = 0)
{
    double value = -1;
    const int ok = EvaluateFormula(text.data(), x, value);
    return {ok, value};
}

// Wraps inner in levels copies of open and close; Nested(2, "1+(", "1", ")") is 1+(1+(1)).
std::string Nested(int levels, const std::string& open, const std::string& inner,
                   const std::string& close)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

} // namespace

TEST(FormulaEvaluator, GivesTheGrammarsValues)
{
    // / and - group left to right, and so does ^: 2^3^2 is 8^2 = 64. Unary minus binds before ^,
    // so -2^2 is 4. & and | work bit by bit on whole-number parts (5&3 = 1, 2.9&3 = 2&3 = 2, 1|2*3
    // = 1|6 = 7) and rank below +, while ! gives 1 only for a value whose whole part is 0. A comma
    // also serves as the decimal point.
    const struct
    {
        const char* text;
        double x;
        double value;
    } cases[] = {
        {"1+2*3", 0, 7},       {"8/2/2", 0, 2},        {"1-2-3", 0, -4},
        {"2^3^2", 0, 64},      {"-2^2", 0, 4},         {"2^-2", 0, 0.25},
        {"-(-2)", 0, 2},       {"x*10", 7, 70},        {"X*10", 7, 70},
        {"1,5*2", 0, 3},       {"1.5*2", 0, 3},        {".5", 0, 0.5},
        {",", 0, 0},           {"pi", 0, 3.1415926536}, {"e", 0, 2.71828182845},
        {"1&(0|!1)", 0, 0},    {"1|0", 0, 1},          {"5&3", 0, 1},
        {"2.9&3", 0, 2},       {"!0.5", 0, 1},         {"!2", 0, 0},
        {"1+2&3", 0, 3},       {"1|2*3", 0, 7},        {"!0&1", 0, 1},
        {"!!x", 5, 1},         {"+x", 4, 4},           {"&x", 4, 4},
        {"1 - -2", 0, 3},      {"3*%%x+1", 20, 61},    {"x/12+1", 30, 3.5},
        {"sx", 6, 6},          {"ep", 0, 2.71828182845},
    };
    for (const auto& c : cases) {
        const Outcome out = Evaluate(c.text, c.x);
        EXPECT_EQ(out.ok, 1) << c.text;
        EXPECT_DOUBLE_EQ(out.value, c.value) << c.text;
    }
    // A function applies to the factor beside it before ^: sin x^2 with x = 1 is (sin 1)^2.
    EXPECT_NEAR(Evaluate("sin x^2", 1).value, std::pow(std::sin(1.0), 2), 1e-12);
    EXPECT_NEAR(Evaluate("sin -x", 1).value, -std::sin(1.0), 1e-12);
    EXPECT_NEAR(Evaluate("cos(0)").value, 1, 1e-12);
    // Division by zero alone is accepted and gives infinity.
    EXPECT_TRUE(std::isinf(Evaluate("x/0", 3).value));
    EXPECT_EQ(Evaluate("x/0", 3).ok, 1);
}

TEST(FormulaEvaluator, RefusesWhatIsNoFormula)
{
    // 1/0&1, !(1/0) and (0-1/0)|1 feed an infinite value to a bit operation, and 4294967296 = 2^32
    // needs more than 32 bits; these fail while x/0 succeeds.
    for (const char* text : {"", "   %%", "2x", "(1)(2)", "x3", "exp", "--2", "(1+2", "1+", "sit",
                             "1)", "*2", "1/0&1", "!(1/0)", "(0-1/0)|1", "4294967296&1"}) {
        const Outcome out = Evaluate(text, 1);
        EXPECT_EQ(out.ok, 0) << text;
        EXPECT_EQ(out.value, 0) << text;
    }
    // The text is lower-cased in place.
    std::string text = "X+PI";
    double value = 0;
    EvaluateFormula(text.data(), 1, value);
    EXPECT_EQ(text, "x+pi");
}

TEST(FormulaEvaluator, NestingIsBoundedButLongFormulasEvaluate)
{
    // 196 nested parentheses evaluate and 197 do not; with 1+( levels 64 pass and 66 fail, so each
    // such level uses more of the bound than a bare parenthesis.
    EXPECT_EQ(Evaluate(Nested(196, "(", "1", ")")).ok, 1);
    EXPECT_EQ(Evaluate(Nested(197, "(", "1", ")")).ok, 0);
    EXPECT_EQ(Evaluate(Nested(66, "1+(", "1", ")")).ok, 0);

    // 64 levels of 1+( around a final 1 add up 65 ones.
    const Outcome chain = Evaluate(Nested(64, "1+(", "1", ")"));
    EXPECT_EQ(chain.ok, 1);
    EXPECT_EQ(chain.value, 65);

    // 2000 terms in a flat | chain add no nesting, so they stay within the bound; the single 1 at
    // term 1500 makes the result 1.
    std::string orList = "0";
    for (int i = 1; i < 2000; ++i)
        orList += i == 1500 ? "|1" : "|0";
    const Outcome ored = Evaluate(orList);
    EXPECT_EQ(ored.ok, 1);
    EXPECT_EQ(ored.value, 1);
}
