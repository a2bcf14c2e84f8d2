#pragma once
// The schemes document as the scheme editor reads and writes it. Reading
// follows the engine's reader: each property is the child element of that
// name or else the attribute ("Info" and steps in child-element form open
// whole), a missing "useregexp" is TRUE, other missing flags FALSE, missing
// numbers 0, missing texts empty; properties the editor does not show are
// kept as extras. Writing gives the attribute form: attributes in the
// editor's order under its "written when" rules, then the extras.
//
// Pure functions of their arguments; any thread.
#include "config/schemes/SchemesModel.h"

#include <optional>
#include <string>

// The schemes and types under the root "Global" (global true) or "Custom",
// each marked with that group. A text of only white space is an empty
// document; a text that does not parse, or has another root, gives nothing
// and failure says why.
std::optional<SchemesModel> ReadSchemesXml(const std::wstring& text, bool global,
                                           std::wstring& failure);

// The document of one group: every scheme of it in list order, then its
// "ResultsScheme" with every type of it that is not hidden, and their fields
// that are not hidden. UTF-8 declaration first, so the text saves as it is.
std::wstring WriteSchemesXml(const SchemesModel& model, bool global);

// The editor's two documents as one model: the "Global" text's schemes and
// types, then the "Custom" text's. Nothing when either fails to read.
std::optional<SchemesModel> ReadSchemesDocuments(const std::wstring& globalText,
                                                 const std::wstring& customText,
                                                 std::wstring& failure);
