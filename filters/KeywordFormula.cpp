/*
 * Turns a keyword formula into a placeholder expression and its terms. A match replaces each
 * placeholder with 1 or 0 and passes the digits to EvaluateFormula, so & and | act bitwise on
 * those digits.
 */
#include "filters/KeywordFormula.h"

#include "filters/FormulaEvaluator.h"
#include "platform/Locale.h"

#include <string>

namespace {

bool IsOperator(wchar_t c)
{
    return c == L'&' || c == L'|' || c == L'(' || c == L')';
}

void AddTerm(std::wstring& term, KEYWORDS_FORMULA& formula)
{
    std::wstring trimmed = platform::Trim(term);
    term.clear();
    if (trimmed.empty())
        return;
    // A term left empty by trimming, such as the one between ")" and "&", adds no placeholder, so
    // "(a)&b" gives "(${0})&${1}".
    formula.expression += "${" + std::to_string(formula.terms.size()) + "}";
    formula.terms.push_back(std::move(trimmed));
}

} // namespace

bool CompileKeywordFormula(std::wstring_view text, KEYWORDS_FORMULA& formula, int scope,
                           bool inverted)
{
    formula.scope = scope;
    formula.inverted = inverted;
    formula.expression.clear();
    formula.terms.clear();
    const std::wstring lower = platform::ToLower(platform::Trim(text));
    std::wstring term;
    bool escaped = false;
    // A backslash makes the next operator or backslash part of the term and is dropped before any
    // other character. For example, "a\&b|c" gives the terms "a&b" and "c" with "${0}|${1}", and
    // "a\b" gives "ab".
    for (wchar_t c : lower) {
        if (IsOperator(c) && escaped) {
            term += c;
            escaped = false;
        } else if (IsOperator(c)) {
            AddTerm(term, formula);
            formula.expression += static_cast<char>(c);
        } else if (c == L'\\') {
            if (escaped)
                term += c;
            escaped = !escaped;
        } else {
            escaped = false;
            term += c;
        }
    }
    // A term that ends in an unpaired backslash keeps it.
    if (!term.empty() && escaped)
        term += L'\\';
    AddTerm(term, formula);
    return !formula.expression.empty() && !formula.terms.empty();
}

bool IsUsableKeywordFormula(std::wstring_view text)
{
    KEYWORDS_FORMULA formula;
    if (!CompileKeywordFormula(text, formula, KS_DOCUMENT, false))
        return false;
    // Every term present: a well-formed expression evaluates, whatever its value.
    std::string digits;
    for (std::size_t at = 0; at < formula.expression.size(); ++at) {
        if (formula.expression.compare(at, 2, "${") == 0) {
            // The loop's increment then steps past the }.
            at = formula.expression.find('}', at);
            digits += '1';
        } else {
            digits += formula.expression[at];
        }
    }
    double value = 0;
    return EvaluateFormula(digits.data(), 0, value) == 1;
}

bool MatchKeywordFormula(DocumentScopes& scopes, const KEYWORDS_FORMULA& formula)
{
    const std::wstring_view text = scopes.Text(formula.scope);
    std::vector<char> present(formula.terms.size());
    for (std::size_t i = 0; i < formula.terms.size(); ++i)
        present[i] = (text.find(formula.terms[i]) != std::wstring_view::npos) != formula.inverted;
    // A single term decides alone and the expression is not used; with no terms, nothing matches.
    if (formula.terms.size() < 2)
        return !present.empty() && present.front();

    // Each placeholder becomes its term's digit.
    std::string digits;
    digits.reserve(formula.expression.size());
    const std::string& expression = formula.expression;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        if (expression.compare(at, 2, "${") != 0) {
            digits += expression[at];
            continue;
        }
        std::size_t index = 0;
        for (at += 2; at < expression.size() && expression[at] >= '0' && expression[at] <= '9';
             ++at)
            index = index * 10 + static_cast<std::size_t>(expression[at] - '0');
        if (at >= expression.size() || expression[at] != '}' || index >= present.size())
            return false; // not made by CompileKeywordFormula
        digits += present[index] ? '1' : '0';
    }
    double value = 0;
    // & and | share one level and group left to right, so presences 1, 0, 0 in "${0}|${1}&${2}"
    // give (1|0)&0, which is 0.
    return EvaluateFormula(digits.data(), 0, value) == 1 && value != 0;
}

bool MatchKeywordFormula(std::wstring_view text, std::wstring_view url,
                         const KEYWORDS_FORMULA& formula)
{
    // Scopes are built on each call, so nothing is shared with other formulas tested on the same
    // page.
    DocumentScopes scopes(text, url);
    return MatchKeywordFormula(scopes, formula);
}
