#pragma once
// The defaults of a new project (theProjectSettings), shared by the program,
// the headless tools and the tests. Before any engine thread reads a setting.

// Registers the new-project defaults in theProjectSettings and makes them the
// current values.
void RegisterNewProjectDefaults();
