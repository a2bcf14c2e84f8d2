#pragma once
// The scheme editor's documents between the running program and the files
// it keeps in "Zelk3/Cache/" of the local application-data folder:
// "schemes_new.xml" (the last "Global" document the editor applied),
// "schemes_custom.xml" (its "Custom" document) and "schemes.bak" (a copy of
// the start-up update's "schemes.xml", which the editor never rewrites).
// Every file is written whole or not at all (0600). No toolkit; UI thread,
// the thread that starts runs.
#include "config/schemes/SchemesModel.h"

#include <string>
#include <vector>

struct EDITOR_SCHEMES
{
    SchemesModel model;
    std::wstring globalText;
    std::wstring customText;
};

class CZelkMainCore;

// What the editor opens with: "schemes_new.xml" when it reads as a "Global"
// document, else the schemes text of core (may be null); then
// "schemes_custom.xml" when it reads as a "Custom" document.
EDITOR_SCHEMES OpenEditorSchemes(const CZelkMainCore* core);

struct SCHEMES_APPLIED
{
    std::wstring globalText;
    std::wstring customText;
    std::wstring refusal;               // empty when the engine took the document
    std::vector<std::wstring> unwritten; // files that could not be written
};

// Checks the "Global" document of model, hands it to the engine's loader and
// on success makes it the schemes text of core (may be null). Refused or
// not, both documents are written to their files, so the work is kept.
SCHEMES_APPLIED ApplySchemesModel(const SchemesModel& model, CZelkMainCore* core);

// Copies "schemes.xml" to "schemes.bak" when it exists; false when the copy
// could not be written.
bool BackUpSchemesFile();

// The path of a file of the cache folder, the folder made when missing.
std::wstring SchemesCacheFile(const wchar_t* name);
