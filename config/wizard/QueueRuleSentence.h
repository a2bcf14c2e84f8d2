#pragma once
// A queue-link rule as the rule page shows it: a sentence whose parts are
// links ("domain", "allsubdomains", "action", "else", "and_<n>", "or_<n>",
// "contains_<n>", "keyword_<n>"), and the changes a click on each makes.
// <n> is a character position in the rule's expression in normal form:
// keywords joined by " \1 " (AND) or " \2 " (OR), a negated keyword led by
// \3, no empty keyword. An operator link points at its operator character,
// a keyword link at the keyword's first character (its \3 when negated).
// Pure functions; any thread.
#include "filters/QLF_RULE.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr wchar_t kRuleAnd = L'\x01';
inline constexpr wchar_t kRuleOr = L'\x02';
inline constexpr wchar_t kRuleNot = L'\x03';

// One keyword of an expression in normal form.
struct RULE_TERM
{
    std::wstring text;
    bool negated = false;
    wchar_t joinedBy = 0; // kRuleAnd or kRuleOr; 0 for the first keyword
};

// The keywords of an expression as the run-time filter reads it: split at
// \1 and \2, each trimmed and stripped of \3 marks; empty ones are dropped,
// and the first keeps no operator.
std::vector<RULE_TERM> ReadRuleTerms(std::wstring_view expression);
// The normal form of terms.
std::wstring WriteRuleTerms(const std::vector<RULE_TERM>& terms);
// ReadRuleTerms then WriteRuleTerms.
std::wstring NormalRuleExpression(std::wstring_view expression);

// The rule's sentence as HTML, its domain and keywords escaped; the
// expression must be in normal form. Actions outside 0-7 read as 7.
std::wstring RenderQueueRule(const QLF_RULE& rule);

// The action after code, as a click on its link cycles: 0 after 7.
int NextRuleAction(int code);
// The code a stored action is shown and kept as: 7 for one outside 0-7,
// which the run-time filter treats as 7 too.
int ShownRuleAction(int code);

// The term whose link carries position in the normal-form expression
// (a keyword's start, or with operator its operator character); nothing for
// any other position or text that is not a plain decimal number.
std::optional<std::size_t> RuleTermAt(std::wstring_view expression, std::wstring_view position,
                                      bool operatorLink);

// Applies a click on the link msg to rule (normal-form expression): the
// toggles and cycles of "allsubdomains", "action", "else", "and_", "or_" and
// "contains_". False when the link changes nothing here ("domain",
// "keyword_", unknown links, positions outside the expression).
bool ApplyRuleLink(QLF_RULE& rule, std::wstring_view msg);

// Replaces the keyword of term index by text (trimmed); an empty text
// removes it with the operator before it, or for the first keyword the
// operator after it. Returns the normal-form expression.
std::wstring SetRuleKeyword(std::wstring_view expression, std::size_t index,
                            std::wstring_view text);

// Appends a keyword joined by AND or OR (the first keyword joins nothing).
std::wstring AddRuleKeyword(std::wstring_view expression, std::wstring_view text, bool orJoin,
                            bool negated);

// A keyword typed in the keyword dialog: "()&| !" and white space trimmed
// from both ends.
std::wstring TrimRuleKeyword(std::wstring_view text);
