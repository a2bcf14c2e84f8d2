#pragma once
// One replacement rule of a scheme, applied to the document before the steps
// run. With useregexp, search is a "/pattern/flags" literal and replace a
// format with "$1" group references; otherwise both are literal texts.
// Owned by the scheme's rule list.
#include <string>

struct ZBP_REPLACE_DATA
{
    std::wstring search;
    std::wstring replace;
    bool useregexp = true;
};
