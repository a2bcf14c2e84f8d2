#pragma once
// Keyword formulas: terms joined by "&" and "|" and grouped by parentheses,
// such as "(cheap|discount)&hotel". Blanks stay inside a term, so "cheap
// hotel" is one term; a backslash makes the next operator character part of
// the term ("a\&b" is the term "a&b"). A term is present when the scope's
// text holds it, ignoring case. Pure functions, any thread.
#include "filters/DocumentScopes.h"
#include "filters/KEYWORDS_FORMULA.h"

#include <string_view>

// Fills formula from text; false when the text has no term (empty, blanks or
// operators only), and then formula is no formula.
bool CompileKeywordFormula(std::wstring_view text, KEYWORDS_FORMULA& formula, int scope,
                           bool inverted);

// True when text compiles and its expression is well formed (parentheses
// pair, an operator stands between terms), so the formula can ever match:
// what the rule editors accept.
bool IsUsableKeywordFormula(std::wstring_view text);

// True when the formula matches the page of scopes. An expression the
// formula evaluator refuses ("(a|b") never matches.
bool MatchKeywordFormula(DocumentScopes& scopes, const KEYWORDS_FORMULA& formula);
// The same for one page text and its URL.
bool MatchKeywordFormula(std::wstring_view text, std::wstring_view url,
                         const KEYWORDS_FORMULA& formula);
