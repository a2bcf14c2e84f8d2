#pragma once
// A formula text gives a number. One variable x; + - * / and ^ (power, to
// the left), & and | (bitwise on 32-bit integers, at the level of + and -),
// ! and sin, cos as functions, unary minus before a primary, parentheses;
// numbers with "." or "," as the decimal separator, the constants e and pi.
// Any character the grammar does not know is skipped, so "%%f" reads as
// the variable. No state between calls; any thread.
#include <cstdint>
#include <string>
#include <vector>

// Token codes of the postfix list.
enum FormulaToken : std::int32_t
{
    FT_NOTHING = 258,
    FT_END = 259,
    FT_STOP = 260,
    FT_NUMBER = 261,
    FT_VARIABLE = 262,
    FT_ADD = 263,
    FT_SUBTRACT = 264,
    FT_MULTIPLY = 265,
    FT_DIVIDE = 266,
    FT_POWER = 267,
    FT_SINE = 268,
    FT_COSINE = 269,
    FT_NEGATE = 270,
    FT_OPEN = 271,
    FT_CLOSE = 272,
    FT_AND = 273,
    FT_OR = 274,
    FT_NOT = 275,
};

struct FORMULA_TOKEN
{
    std::int32_t code = FT_STOP;
    double value = 0;
};

using FormulaProgram = std::vector<FORMULA_TOKEN>;

// The compiler's state for one formula: the scanner's cursor and current
// token, the postfix output and the error flag.
class CFormulaCompiler
{
public:
    // Nesting bound: a parse whose stack reaches this many entries fails.
    static constexpr std::size_t kParseStackSize = 200;

    void Reset();
    void Begin(const char* text, FormulaProgram* program);
    void EmitToken(const FORMULA_TOKEN& token);
    void OnParseError(const char* message);

    FORMULA_TOKEN m_current;
    bool m_error = false;
    int m_syntaxErrors = 0;
    const char* m_text = nullptr;
    const char* m_cursor = nullptr;

private:
    FormulaProgram* m_program = nullptr;
};

// 1 with value set when the formula compiled and ran; 0 with value 0 when it
// did not compile, or a bit operation or ! met a value that is no 32-bit
// integer (NaN, an infinity, beyond the range). The text is lower-cased in
// place (A-Z only).
int EvaluateFormula(char* formula, double x, double& value);

// The error flag: true when the text is no formula. The program ends with a
// stop token.
bool CompileFormula(CFormulaCompiler& compiler, const char* text, FormulaProgram& program);
void ParseFormula(CFormulaCompiler& compiler);
// The next token code, 0 at the end of the text.
std::int32_t ScanFormulaToken(CFormulaCompiler& compiler);
// The value of a compiled program; false when a bit operation or ! met a
// value that is no 32-bit integer.
bool RunFormula(const FormulaProgram& program, double x, double& value);
void LowerAsciiInPlace(char* text);
