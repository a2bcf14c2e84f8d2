#pragma once
// The built-in link filters, registered by name for the link parser's
// schemes to find. Of them only "filter.AbsolutePaths" exists so far;
// "filter.Links" (the keyword rules of link results) joins it here when it is
// built. Called once at start, after the settings are loaded, by the program
// and by headless runs alike.

// Registers the built-in link filters by name; a name already registered
// keeps the object it has.
void RegisterLinkFilters();
