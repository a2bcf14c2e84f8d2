#pragma once
// What start-up asks of the filters that are not built yet.
//
// Seam: the built-in link filters are their own piece of work; until they
// land there is nothing to register. Replace the body with their call. UI
// thread, at start.

// Registers the built-in link filters "filter.Links" and "filter.AbsolutePaths".
void RegisterLinkFilters();
