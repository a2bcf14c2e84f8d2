#pragma once
// The country a code page belongs to, as the country data gives it; the queue
// views show it for each downloaded page.
//
// The country data installs its lookup at start-up (InstallCountryDataLookups);
// without one, no code page has a country and every answer is empty.
//
// Threads: the lookup is installed on the UI thread at start-up (tests may
// swap it); answers are asked from any thread.
#include <cstdint>
#include <functional>
#include <string>

// The country's name, or empty when the code page has none.
using CountryByCodePageFn = std::function<std::wstring(std::uint32_t codePage)>;

std::wstring GetCountryNameByCodePage(std::uint32_t codePage);
// Null removes the lookup.
void SetCountryByCodePageLookup(CountryByCodePageFn lookup);
