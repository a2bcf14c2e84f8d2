#pragma once
// One named variable of a parser: every occurrence of the name in the step
// patterns and result templates stands for the value ("<%CITY%>" -> a city).
// Owned by the parser's variable list; set while no run is active.
#include <string>

struct ZBP_CUSTOM_DATA
{
    std::wstring name;
    std::wstring value;
};
