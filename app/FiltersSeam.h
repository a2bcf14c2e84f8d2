#pragma once
// What start-up asks of the filters.
//
// Seam: of the built-in link filters only "filter.AbsolutePaths" is built;
// "filter.Links" (the keyword rules of link results) is still to come and
// joins it here. UI thread, at start, after the settings are loaded.

// Registers the built-in link filters by name; a name already registered
// keeps the object it has.
void RegisterLinkFilters();
