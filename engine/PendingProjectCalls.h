#pragma once
// Calls from the project assembly into other parts of the program: the
// search-engine list, the monitor hub and the United States geography. UI
// thread.
#include <string>

// The code of the state of that exact name; empty when the geography data
// has no such state.
std::wstring GetUsaStateCode(const std::wstring& stateName);

// The start address of a search for phrase with the engine of that id,
// limited to the project's "SELimit" results; empty when there is no such
// engine.
std::wstring BuildSearchStartUrl(int engineId, const std::wstring& phrase);

// The monitor hub reads the project's results limit again.
void ReloadResultsLimit();
