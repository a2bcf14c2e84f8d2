#pragma once
// The defaults of the application settings (theAppSettings), shared by the
// program, the headless tools and the tests. Once at start, before any
// engine thread reads a setting.
#include <string>

// Registers every application default in its order, then makes the current
// values a copy of them (ResetToDefaults). The saved file is laid over them
// afterwards (LoadAppSettings).
void RegisterAppDefaults();

// The default of "MIMEAllowed": one letter per entry of the MIME-type table,
// "Y" for the text types and the few application types the program reads.
std::wstring DefaultMimeAllowed();
