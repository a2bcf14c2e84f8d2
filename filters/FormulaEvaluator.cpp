/*
 * Turns a formula text into a postfix token list and evaluates it. ScanFormulaToken reads one
 * token at a time from the compiler's cursor. FormulaParser shifts these tokens and reduces them
 * by grammar rules, emitting each operand as it reduces and each operator once both of its
 * operands are out. The program CompileFormula builds is therefore postfix and ends with a stop
 * token. RunFormula walks it with a value stack, and EvaluateFormula lower-cases, compiles and
 * runs with a fresh compiler on each call.
 */
#include "filters/FormulaEvaluator.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kE = 2.71828182845;
constexpr double kPi = 3.1415926536;

// Grammar symbols on the parse stack. Terminals keep the token they were
// scanned as, so "&" and "|" parse like "+" and "!" like "sin" but are
// written as themselves.
enum class Symbol
{
    // The stack's base; also what SymbolOf gives for the end of the text, and what At reads below
    // the base.
    Bottom,
    Minus,     // "-", before it is known to be an operator
    PlusClass, // "+", "&", "|" before they are known to be operators
    Star,      // "*" or "/"
    Caret,
    Function, // "sin", "!", "cos"
    Open,
    Close,
    Operand, // "x" or a number
    // From here on are nonterminals: Additive and Multiplicative are operators known to be binary,
    // the rest climb from Primary to Formula.
    Additive,
    Multiplicative,
    Primary,
    Unary,
    Power,
    Term,
    Expression,
    Formula,
};

// The token is kept so that a later reduction can emit it: an operand's value, or an operator or
// function code.
struct StackEntry
{
    Symbol symbol;
    FORMULA_TOKEN token;
};

Symbol SymbolOf(std::int32_t code)
{
    switch (code) {
    case FT_SUBTRACT:
        return Symbol::Minus;
    case FT_ADD:
    case FT_AND:
    case FT_OR:
        return Symbol::PlusClass;
    case FT_MULTIPLY:
    case FT_DIVIDE:
        return Symbol::Star;
    case FT_POWER:
        return Symbol::Caret;
    case FT_SINE:
    case FT_COSINE:
    case FT_NOT:
        return Symbol::Function;
    case FT_OPEN:
        return Symbol::Open;
    case FT_CLOSE:
        return Symbol::Close;
    case FT_NUMBER:
    case FT_VARIABLE:
        return Symbol::Operand;
    default:
        return Symbol::Bottom; // the end of the text
    }
}

// Shift-reduce parse over the grammar's symbols; the stack grows and
// shrinks exactly as a table-driven LALR(1) parse of the grammar does, so
// its bound limits nesting in the same way.
class FormulaParser
{
public:
    explicit FormulaParser(CFormulaCompiler& compiler) : m_compiler(compiler)
    {
        // Reserving the bound means Push never reallocates, and the Bottom entry lets the
        // reductions look two deep from the start.
        m_stack.reserve(CFormulaCompiler::kParseStackSize);
        m_stack.push_back({Symbol::Bottom, {}});
    }

    void Run()
    {
        // The first token is read before the loop. Each round reduces as far as the look-ahead
        // allows, then accepts, reports one error and stops, or shifts. Example: "2+3*x" emits 2,
        // 3 and x, then * once x's Power meets the end with Multiplicative Term below, then + as
        // that Term meets Additive Expression, giving 2 3 x * +.
        Read();
        for (;;) {
            Reduce();
            if (Accepts())
                return;
            if (!CanShift()) {
                m_compiler.OnParseError("parse error");
                return;
            }
            if (!Push(SymbolOf(m_lookahead.code), m_lookahead)) {
                m_compiler.OnParseError("parser stack overflow");
                return;
            }
            Read();
        }
    }

private:
    void Read()
    {
        // Cleared so that a token which is not a number carries value 0; the code is overwritten
        // below.
        m_compiler.m_current = {};
        const std::int32_t code = ScanFormulaToken(m_compiler);
        m_lookahead = m_compiler.m_current;
        m_lookahead.code = code == 0 ? FT_END : code;
    }

    bool Push(Symbol symbol, const FORMULA_TOKEN& token)
    {
        m_stack.push_back({symbol, token});
        // The entry is pushed before the check, so the bound counts every entry including Bottom:
        // the push that makes 200 entries fails.
        return m_stack.size() < CFormulaCompiler::kParseStackSize;
    }

    Symbol At(std::size_t depth) const
    {
        return depth < m_stack.size() ? m_stack[m_stack.size() - 1 - depth].symbol
                                      : Symbol::Bottom;
    }

    // Replaces the top count entries by one, keeping the token of the entry
    // at keep (counted from the top).
    void Replace(std::size_t count, Symbol symbol, std::size_t keep = 0)
    {
        // Copied before the resize, which destroys the entry it comes from.
        const FORMULA_TOKEN token = m_stack[m_stack.size() - 1 - keep].token;
        m_stack.resize(m_stack.size() - count);
        m_stack.push_back({symbol, token});
    }

    void Emit(const FORMULA_TOKEN& token) { m_compiler.EmitToken(token); }

    bool LookaheadIs(Symbol symbol) const { return SymbolOf(m_lookahead.code) == symbol; }
    bool LookaheadIsAdditive() const
    {
        return LookaheadIs(Symbol::Minus) || LookaheadIs(Symbol::PlusClass);
    }

    // One reduction when the top of the stack and the look-ahead call for
    // it; false when none applies.
    bool ReduceOnce()
    {
        switch (At(0)) {
        case Symbol::Operand:
            Emit(m_stack.back().token);
            Replace(1, Symbol::Primary);
            return true;
        // A sign is binary only when a complete Expression sits below it; otherwise it stays as a
        // prefix sign and the Primary after it consumes it.
        case Symbol::Minus:
        case Symbol::PlusClass:
            if (At(1) != Symbol::Expression)
                return false; // a sign before a primary
            if (At(0) == Symbol::Minus)
                m_stack.back().token = {FT_SUBTRACT, 0};
            Replace(1, Symbol::Additive);
            return true;
        case Symbol::Star:
            if (At(1) != Symbol::Term)
                return false;
            Replace(1, Symbol::Multiplicative);
            return true;
        case Symbol::Close:
            if (At(1) != Symbol::Formula || At(2) != Symbol::Open)
                return false;
            // Nothing is emitted, because the inner formula is already out in order.
            Replace(3, Symbol::Primary);
            return true;
        case Symbol::Primary:
            // A prefix minus negates, and a prefix +, & or | is dropped, so "&x" reads as x.
            // Because this happens at Primary, -x^2 is (-x)^2.
            if (At(1) == Symbol::Minus) {
                Emit({FT_NEGATE, 0});
                Replace(2, Symbol::Unary);
            } else if (At(1) == Symbol::PlusClass) {
                Replace(2, Symbol::Unary);
            } else {
                Replace(1, Symbol::Unary);
            }
            return true;
        case Symbol::Unary:
            // A function takes the Unary right after it and climbs again as a Primary, so sin x^2
            // is (sin x)^2 and sin sin x nests.
            if (At(1) == Symbol::Function) {
                Emit(m_stack[m_stack.size() - 2].token);
                Replace(2, Symbol::Primary);
            } else if (At(1) == Symbol::Caret && At(2) == Symbol::Power) {
                Emit({FT_POWER, 0});
                Replace(3, Symbol::Power);
            } else {
                Replace(1, Symbol::Power);
            }
            return true;
        case Symbol::Power:
            // Waits so that the exponent joins this Power first; the Term and Expression cases
            // wait the same way for their operators.
            if (LookaheadIs(Symbol::Caret))
                return false;
            if (At(1) == Symbol::Multiplicative && At(2) == Symbol::Term) {
                // The Multiplicative entry's token: FT_MULTIPLY or FT_DIVIDE as scanned.
                Emit(m_stack[m_stack.size() - 2].token);
                Replace(3, Symbol::Term);
            } else {
                Replace(1, Symbol::Term);
            }
            return true;
        case Symbol::Term:
            if (LookaheadIs(Symbol::Star))
                return false;
            if (At(1) == Symbol::Additive && At(2) == Symbol::Expression) {
                // FT_ADD, FT_SUBTRACT, FT_AND or FT_OR; all four share one level, so mixed
                // operators group left to right.
                Emit(m_stack[m_stack.size() - 2].token);
                Replace(3, Symbol::Expression);
            } else {
                Replace(1, Symbol::Expression);
            }
            return true;
        case Symbol::Expression:
            if (LookaheadIsAdditive())
                return false;
            // A Formula forms only once no + - & | follows, so it is complete up to a ) or the
            // end.
            Replace(1, Symbol::Formula);
            return true;
        default:
            return false;
        }
    }

    void Reduce()
    {
        while (ReduceOnce()) {
        }
    }

    bool Accepts() const
    {
        // An unclosed ( leaves Open under the Formula, and an empty text leaves Bottom alone;
        // neither accepts, and at the end CanShift fails too.
        return At(0) == Symbol::Formula && At(1) == Symbol::Bottom && m_lookahead.code == FT_END;
    }

    bool CanShift() const
    {
        const Symbol next = SymbolOf(m_lookahead.code);
        if (m_lookahead.code == FT_END)
            return false;
        const bool startsPrimary = next == Symbol::Operand || next == Symbol::Open ||
                                   next == Symbol::Function;
        // The top says what may follow. An operand position (Bottom, (, an operator, a function)
        // takes a primary or a sign. A sign takes only a primary, so "--x" fails. A finished Term,
        // Power or Expression takes only its own operator.
        switch (At(0)) {
        case Symbol::Bottom:
        case Symbol::Open:
        case Symbol::Additive:
        case Symbol::Multiplicative:
        case Symbol::Caret:
        case Symbol::Function:
            return startsPrimary || next == Symbol::Minus || next == Symbol::PlusClass;
        case Symbol::Minus:
        case Symbol::PlusClass:
            return startsPrimary;
        case Symbol::Expression:
            return next == Symbol::Minus || next == Symbol::PlusClass;
        case Symbol::Term:
            return next == Symbol::Star;
        case Symbol::Power:
            return next == Symbol::Caret;
        case Symbol::Formula:
            // Only the ) closing an open ( may follow a Formula, so operands side by side, as in
            // "2 x", fail.
            return next == Symbol::Close && At(1) == Symbol::Open;
        default:
            return false;
        }
    }

    CFormulaCompiler& m_compiler;
    std::vector<StackEntry> m_stack;
    FORMULA_TOKEN m_lookahead;
};

// Digits with "." or "," as the decimal separator; no exponent.
double ScanFormulaNumber(const char*& cursor)
{
    double value = 0;
    // Example: "3,25" gives 3, then fraction 25 over divisor 100, so 3.25; "5." is 5 and a lone
    // "." is 0.
    while (*cursor >= '0' && *cursor <= '9')
        value = value * 10 + (*cursor++ - '0');
    if (*cursor == '.' || *cursor == ',') {
        ++cursor;
        double fraction = 0, divisor = 1;
        while (*cursor >= '0' && *cursor <= '9') {
            fraction = fraction * 10 + (*cursor++ - '0');
            divisor *= 10;
        }
        if (divisor > 1)
            value += fraction / divisor;
    }
    return value;
}

// The function name word at cursor, or 0; on a partial match the cursor
// moves past the letters that matched.
std::int32_t ScanWord(const char*& cursor, const char* word, std::int32_t code)
{
    // The caller passes the word whose first letter is under the cursor, so at least one character
    // is consumed and the scan always advances.
    std::size_t matched = 0;
    while (word[matched] && cursor[matched] == word[matched])
        ++matched;
    cursor += matched;
    return word[matched] ? 0 : code;
}

std::int32_t SingleCharToken(char c)
{
    switch (c) {
    case '!':
        return FT_NOT;
    case '&':
        return FT_AND;
    case '(':
        return FT_OPEN;
    case ')':
        return FT_CLOSE;
    case '*':
        return FT_MULTIPLY;
    case '+':
        return FT_ADD;
    case '-':
        return FT_SUBTRACT;
    case '/':
        return FT_DIVIDE;
    case '^':
        return FT_POWER;
    case 'x':
        return FT_VARIABLE;
    case '|':
        return FT_OR;
    default:
        return 0;
    }
}

// A value used as a 32-bit integer (bit operations, !); false when it is
// none.
bool ToInt32(double value, std::int32_t& result)
{
    if (!std::isfinite(value))
        return false;
    // Truncation is toward zero: 2.9 gives 2, -2.9 gives -2, and 3e9 is refused as out of range.
    const double truncated = std::trunc(value);
    if (truncated < std::numeric_limits<std::int32_t>::min() ||
        truncated > std::numeric_limits<std::int32_t>::max())
        return false;
    result = static_cast<std::int32_t>(truncated);
    return true;
}

// a is the left operand. Only & and | can fail on values; a zero divisor gives whatever
// floating-point division gives.
bool ApplyBinary(std::int32_t code, double a, double b, double& result)
{
    std::int32_t ia = 0, ib = 0;
    switch (code) {
    case FT_ADD:
        result = a + b;
        return true;
    case FT_SUBTRACT:
        result = a - b;
        return true;
    case FT_MULTIPLY:
        result = a * b;
        return true;
    case FT_DIVIDE:
        result = a / b;
        return true;
    case FT_POWER:
        result = std::pow(a, b);
        return true;
    case FT_AND:
    case FT_OR:
        if (!ToInt32(a, ia) || !ToInt32(b, ib))
            return false;
        result = code == FT_AND ? (ia & ib) : (ia | ib);
        return true;
    default:
        return false;
    }
}

bool ApplyUnary(std::int32_t code, double& top)
{
    std::int32_t integer = 0;
    switch (code) {
    case FT_NEGATE:
        top = -top;
        return true;
    case FT_SINE:
        top = std::sin(top);
        return true;
    case FT_COSINE:
        top = std::cos(top);
        return true;
    case FT_NOT:
        if (!ToInt32(top, integer))
            return false;
        // Logical not: 0.5 truncates to 0 and gives 1, while -3 gives 0.
        top = integer == 0 ? 1 : 0;
        return true;
    default:
        return false;
    }
}

} // namespace

void CFormulaCompiler::Reset()
{
    m_current = {};
    m_error = false;
    m_syntaxErrors = 0;
    m_text = m_cursor = nullptr;
    m_program = nullptr;
}

void CFormulaCompiler::Begin(const char* text, FormulaProgram* program)
{
    m_text = m_cursor = text ? text : "";
    m_program = program;
}

void CFormulaCompiler::EmitToken(const FORMULA_TOKEN& token)
{
    // Without a program the parse still runs but stores nothing.
    if (m_program && token.code != FT_END)
        m_program->push_back(token);
}

void CFormulaCompiler::OnParseError(const char* /*message*/)
{
    ++m_syntaxErrors;
    m_error = true;
}

std::int32_t ScanFormulaToken(CFormulaCompiler& compiler)
{
    const char*& cursor = compiler.m_cursor;
    while (*cursor) {
        const char c = *cursor;
        // Single characters are tried first, so x is always the variable and a minus never becomes
        // part of a number.
        if (const std::int32_t code = SingleCharToken(c)) {
            ++cursor;
            return code;
        }
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            compiler.m_current.value = ScanFormulaNumber(cursor);
            return FT_NUMBER;
        }
        if (c == 'e') {
            ++cursor;
            compiler.m_current.value = kE;
            return FT_NUMBER;
        }
        // A p not followed by i is skipped like any unknown character.
        if (c == 'p' && cursor[1] == 'i') {
            cursor += 2;
            compiler.m_current.value = kPi;
            return FT_NUMBER;
        }
        if (c == 's' || c == 'c') {
            const std::int32_t code =
                c == 's' ? ScanWord(cursor, "sin", FT_SINE) : ScanWord(cursor, "cos", FT_COSINE);
            if (code)
                return code;
            continue; // the partial word is skipped; scan on where it broke
        }
        ++cursor; // anything else is skipped
    }
    return 0;
}

void ParseFormula(CFormulaCompiler& compiler)
{
    FormulaParser(compiler).Run();
}

bool CompileFormula(CFormulaCompiler& compiler, const char* text, FormulaProgram& program)
{
    compiler.Reset();
    program.clear();
    compiler.Begin(text, &program);
    ParseFormula(compiler);
    program.push_back({FT_STOP, 0});
    return compiler.m_error;
}

bool RunFormula(const FormulaProgram& program, double x, double& value)
{
    // Operands push, unary codes replace the top, and binary codes pop the right operand into the
    // new top. With x = 4, the program 2 3 x * + gives the stacks [2], [2 3], [2 3 4], [2 12] and
    // [14].
    std::vector<double> stack;
    stack.reserve(64);
    for (const FORMULA_TOKEN& token : program) {
        if (token.code == FT_STOP)
            break;
        if (token.code == FT_NUMBER || token.code == FT_VARIABLE) {
            stack.push_back(token.code == FT_NUMBER ? token.value : x);
            continue;
        }
        if (stack.empty())
            return false;
        // ApplyUnary returns false both for a code that is not unary and for ! on a value that is
        // no integer; the test below tells these apart.
        if (ApplyUnary(token.code, stack.back()))
            continue;
        if (token.code == FT_NEGATE || token.code == FT_SINE || token.code == FT_COSINE ||
            token.code == FT_NOT || stack.size() < 2)
            return false;
        const double b = stack.back();
        stack.pop_back();
        if (!ApplyBinary(token.code, stack.back(), b, stack.back()))
            return false;
    }
    if (stack.empty())
        return false;
    value = stack.back();
    return true;
}

void LowerAsciiInPlace(char* text)
{
    for (; text && *text; ++text)
        if (*text >= 'A' && *text <= 'Z')
            *text = static_cast<char>(*text - 'A' + 'a');
}

int EvaluateFormula(char* formula, double x, double& value)
{
    value = 0;
    // After this the scanner needs to match only lower-case x, e, pi, sin and cos.
    LowerAsciiInPlace(formula);
    CFormulaCompiler compiler;
    FormulaProgram program;
    // True means the compile failed.
    if (CompileFormula(compiler, formula, program))
        return 0;
    double result = 0;
    if (!RunFormula(program, x, result))
        return 0;
    value = result;
    return 1;
}
