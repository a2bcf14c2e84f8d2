#pragma once
// "Copy Settings" and "Paste Settings" of the search-engine editor: the
// search settings of one engine carried to another in eight groups, each
// pasted only when its option is on. The system clipboard is not used.
// Pure functions; any thread.
#include "filters/ZK_SEARCH_ENGINE.h"

#include <array>

// The groups, in the order of the options dialog.
enum EngineCopyGroup
{
    kCopyHeaders,      // csHTTPHeaders
    kCopyLinks,        // the link expression, its flags and the link form
    kCopyPages,        // the result-count expression and its flags
    kCopyVariableA,
    kCopyVariableB,
    kCopyFormulaX,
    kCopyFormulaY,
    kCopyStringFormat,
    kCopyGroupCount,
};

using ENGINE_COPY_OPTIONS = std::array<bool, kCopyGroupCount>;

// Writes the fields of every group that is on from copied into engine.
void PasteEngineSettings(const ZK_SEARCH_ENGINE& copied, const ENGINE_COPY_OPTIONS& options,
                         ZK_SEARCH_ENGINE& engine);
