#pragma once
// One field (list column) of a result type.
#include "config/schemes/ExtraAttributes.h"

#include <string>

struct RS_FIELD
{
    bool hidden = false; // hidden fields are neither listed nor written
    std::wstring name;
    int cW = 100; // initial column width, percent of the view
    int cS = 0;   // alignment: 0 left, 1 right, 2 centre
    bool unique = false;
    bool caseSensitive = false; // "case"
    bool isurl = false;
    ExtraAttributes extra;

    bool operator==(const RS_FIELD&) const = default;
};
