#pragma once
// What the scheme editor checks before it hands a document to the engine,
// beyond what the engine's loader checks: the faults that the loader would
// take in silence or half apply. Pure functions; any thread.
#include "config/schemes/SchemesModel.h"

#include <string>

// An alias or parser file name: refused when it holds "/", "\" or "..".
bool IsSafeSchemeName(const std::wstring& name);
// A step's library: empty, or a bare name of the form [A-Za-z0-9_.-]+.so.
bool IsLibraryFileName(const std::wstring& name);

// The schemes and types of one group as a document to apply: aliases unique
// and safe, every scheme's result a type of the group, every regular
// expression of a step or replacement readable and compiling, every library
// and parser name a bare file name. False with the first fault.
bool CheckSchemesModel(const SchemesModel& model, bool global, std::wstring& failure);
