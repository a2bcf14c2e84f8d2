#pragma once
// One text replacement of a scheme, applied to the page before the steps.
#include "config/schemes/ExtraAttributes.h"

#include <string>

struct CP_REPLACE
{
    bool useregexp = true; // "search" is a regular expression
    bool hidden = false;   // set by nothing here; hidden entries are not listed
    std::wstring name;
    std::wstring search;
    std::wstring replace;
    ExtraAttributes extra;

    bool operator==(const CP_REPLACE&) const = default;
};
