#pragma once
// One compiled keyword formula: the user's text with each term replaced by a
// placeholder "${i}", so only placeholders and "&", "|", "(", ")" remain,
// and the terms in lower case in order of appearance.
#include <cstdint>
#include <string>
#include <vector>

struct KEYWORDS_FORMULA
{
    std::string expression;
    std::vector<std::wstring> terms;
    std::int32_t scope = 0;      // where the terms are looked for (KeywordScope)
    std::int32_t fieldIndex = 0; // result filters: the field tested
    std::int32_t action = 0;     // result filters: what a match does
    bool inverted = false;       // each term counts as present when absent
};

// Scopes of a formula; any other value is an empty text.
enum KeywordScope : std::int32_t
{
    KS_URL = 1,
    KS_TITLE = 2,
    KS_META = 3,
    KS_HEAD = 4,
    KS_BODY = 5,
    KS_DOCUMENT = 6,
};

// An active pre-processing rule.
struct ST_FORMULA : KEYWORDS_FORMULA
{
    // 0 skip the page, 1 also ignore its domain, 2 also block its domain.
    std::int32_t pageAction = 0;
};
