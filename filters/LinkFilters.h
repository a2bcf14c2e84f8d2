#pragma once
// The built-in result filters of the link and meta-tag parsers, registered
// by name for the project assembly to find: "filter.Links" (the keyword
// rules of link results), "filter.AbsolutePaths" and "filter.Meta". Called
// once at start, after the settings are loaded, by the program and by
// headless runs alike.

// Registers the built-in link filters by name; a name already registered
// keeps the object it has.
void RegisterLinkFilters();
