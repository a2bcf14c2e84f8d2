#pragma once
// One loaded external parser library: its handle and its two exports. The
// registry's library cache owns the record and closes the handle at exit.
#include "processing/ZelkExternalParser.h"

struct PARSER_DLL
{
    void* module = nullptr; // dlopen handle
    ZelkGetExternalParserFn getExternalParser = nullptr;
    ZelkFreeExternalVariablesFn freeExternalVariables = nullptr;
};
