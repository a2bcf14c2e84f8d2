#pragma once
// One regular-expression step of a scheme. action and source take the
// values of the RegExp's page combos (0-6 and 0-4).
#include "config/schemes/ExtraAttributes.h"

#include <string>

struct CP_REGEXP
{
    int action = 3; // "* Send result to RESULT window"
    int source = 0; // "Document source (original)"
    bool compiletext = false;
    bool hidden = false; // set by nothing here; hidden steps are not listed
    bool nocrlf = false;
    bool nohtml = false;
    bool skiponerror = false;
    bool hasScript = false;   // "jscript" is written only with this on
    bool jsonly = false;
    bool hasUrlLimit = false; // "url" is written only with this on
    bool compilefullpath = false;
    bool bDecodeEntities = false;
    bool bNamedOnly = false;
    std::wstring jscript;
    std::wstring name;
    std::wstring NonRemoveTags;
    std::wstring regexp;
    std::wstring result; // templates separated by "|"
    std::wstring url;    // wildcard masks separated by "|"
    std::wstring extDLL;
    std::wstring extFunction;
    ExtraAttributes extra;

    bool operator==(const CP_REGEXP&) const = default;
};
