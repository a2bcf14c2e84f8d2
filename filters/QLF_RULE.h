#pragma once
// One queue-link rule as the project settings hold it and the rule editor
// edits it: one line of "QueueLinksFilter".
#include <string>

struct QLF_RULE
{
    std::wstring name;
    std::wstring domain;        // "*" for every domain
    bool allSubdomains = false; // the rule also covers the hosts below the domain
    // Terms separated by U+0001 (and) or U+0002 (or), joined left to right; a
    // term beginning with U+0003 is negated.
    std::wstring expression;
    int action = 0;     // answered when the expression is true
    int elseAction = 0; // answered when it is false
};
