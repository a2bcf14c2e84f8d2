#pragma once
// A queue-link rule built for testing URLs: its domain and terms in lower
// case, ready for plain substring searches.
#include <string>
#include <vector>

// One term of a rule's keyword expression.
struct CQKF_FormulaItem
{
    std::wstring text;        // looked for in the URL; an empty text always occurs
    bool negated = false;     // true when the text does not occur
    bool joinedByAnd = false; // joined to the result so far by "and", else by "or"
};

struct CQKF_FormulaRule
{
    std::wstring domain; // empty: every domain
    bool allSubdomains = false;
    int action = 0;
    int elseAction = 0;
    std::vector<CQKF_FormulaItem> terms; // in expression order
};
