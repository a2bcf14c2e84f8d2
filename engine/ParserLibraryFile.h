#pragma once
// Finding and opening external parser libraries safely. A library is code the
// program runs, so only a bare file name is accepted and only from a folder
// (and as a file) that the user owns and no one else may write to.
// Free functions without state; any thread.
#include "engine/PARSER_DLL.h"

#include <string>
#include <string_view>

// "parsers/" in the per-user data folder ("Zelk3/"); empty when that folder
// cannot be found.
std::wstring ParserLibraryFolder();

// A bare name of the form [A-Za-z0-9_.-]+\.so.
bool IsParserLibraryName(std::wstring_view name);

// A real folder (not a link), owned by this user, not group- or
// world-writable.
bool IsTrustedParserFolder(const std::wstring& folder);

// Opens folder + name when the name, the folder and the file pass the checks
// and the library exports both "GetExternalParser" and
// "FreeExternalVariables"; the record then holds the open handle. Otherwise
// false, with nothing left open.
bool OpenParserLibrary(const std::wstring& folder, const std::wstring& name, PARSER_DLL& record);

// Closes the record's handle and empties it.
void CloseParserLibrary(PARSER_DLL& record);
