#pragma once
// One scheme: its "Info" attributes, steps and replacements. The result type
// is held by its alias, so renaming a type renames its users (SchemesModel)
// and a document naming a missing type keeps that name until checked.
#include "config/schemes/CP_REGEXP.h"
#include "config/schemes/CP_REPLACE.h"
#include "config/schemes/ExtraAttributes.h"

#include <string>
#include <vector>

struct CP_SCHEME
{
    std::wstring alias;
    std::wstring name;
    std::wstring description; // at most 1024 characters as edited
    std::wstring result;      // the result type's alias; empty for none
    bool global = false;      // written into "Global" (applied) or "Custom"
    std::wstring externalParser;
    bool usesExternalParser = false; // gates "externalonly" and "externalparser"
    bool externalOnly = false;
    bool nohtml = false;
    bool nocrlf = false;
    bool decode = false;
    bool compiletext = false;
    bool namedonly = false;
    bool decodehtml = false;
    std::vector<CP_REGEXP> steps;
    std::vector<CP_REPLACE> replacements;
    ExtraAttributes extra;

    bool operator==(const CP_SCHEME&) const = default;
};
