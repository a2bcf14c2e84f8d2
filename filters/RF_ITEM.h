#pragma once
// One replacement rule: one line of "ReplacementList".
#include <string>

struct RF_ITEM
{
    std::wstring mask = L"*"; // URL prefix or wildcard mask of the pages it rewrites
    std::wstring search;      // plain text, or a "/pattern/flags" literal
    std::wstring replacement; // for an expression, a format with $1 and the like
    bool regExp = false;
    // Plain rule: ignore case. Expression rule: keep the literal's own flags
    // (otherwise it is made case-insensitive when it has none).
    bool caseFlag = false;
};
