#pragma once
// Calls from the project assembly into parts of the program that are not
// built yet: the United States geography, the search-engine list, the
// monitor panel's results limit. Each answers as the
// missing object does when it knows nothing; the body becomes the real call
// when that part exists. UI thread.
#include <string>


// The code of the state of that exact name. Not built: empty (the caller's
// placeholder value stays empty).
std::wstring GetUsaStateCode(const std::wstring& stateName);

// The start address of a search for phrase with the engine of that id;
// empty when there is no such engine. Not built: empty.
std::wstring BuildSearchStartUrl(int engineId, const std::wstring& phrase);

// The monitor panel reads the project's results limit again. Not built:
// nothing.
void ReloadResultsLimit();
