#pragma once
// The search-engine editor's files. Opening and importing read into a
// list of their own and replace the working list only when the whole file
// was read, so a bad file leaves the working list as it was. Saving writes
// "Zelk3/NewConfig.xml" in the per-user data folder whole or not at all
// (0600): the program's own folder is read-only once installed. UI thread.
#include <string>

class CSearchEngines;

// An engine XML file (UTF-8). False with a message naming the file.
bool OpenEngineFile(CSearchEngines& list, const std::wstring& path, std::wstring& failure);
// A KVT listing (UTF-8, or else Windows-1252). False with a message naming
// the file and the bad line.
bool ImportKvtFile(CSearchEngines& list, const std::wstring& path, std::wstring& failure);
// The path written; empty when the list is empty or the file could not be
// written.
std::wstring SaveWorkingList(const CSearchEngines& list);
