#pragma once
// One result type: the store "<alias>.Result" and its view.
#include "config/schemes/ExtraAttributes.h"
#include "config/schemes/RS_FIELD.h"

#include <string>
#include <vector>

struct RS_VALUE
{
    bool hidden = false; // hidden types are neither listed nor written
    std::wstring alias;
    std::wstring window; // view title, at most 64 characters as edited
    bool global = false;
    std::vector<RS_FIELD> fields;
    ExtraAttributes extra;

    bool operator==(const RS_VALUE&) const = default;
};
