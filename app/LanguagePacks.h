#pragma once
// Language packs: strings documents (CStringTable) named "<name>.xml" in the
// folder "lang/" of the program's resources. A pack is data, never code, and
// only packs inside that folder are read, whatever path the setting
// "Language" holds. A pack fits this build when CZelk3App::
// IsLanguageDllCompatible accepts its version; string 433 is the language's
// own name. UI thread.
#include "foundation/CStringTable.h"

#include <string>
#include <vector>

struct LANGUAGE_PACK
{
    std::wstring path; // full path of the pack file
    std::wstring name; // its string 433
};

// Reads the pack at path when it lies inside folder; false when it is
// outside, missing or not a strings document.
bool ReadLanguagePack(const std::wstring& folder, const std::wstring& path, CStringTable& pack);

// The packs of folder that fit this build and name their language, in the
// order of their file names.
std::vector<LANGUAGE_PACK> ListLanguagePacks(const std::wstring& folder);
