#pragma once
// What the shell asks of the engine core (CZelkMainCore) at start and exit.
//
// Seam: the core is its own piece of work. Until it lands there is no engine
// running, and these give the answers of an idle engine: nothing to stop,
// nothing active, nothing to delete. Replace the bodies with the core's calls.
// UI thread.
#include <string>

class CZELK3_Window;

// The window the core reports to and takes its run commands from (null: none).
void CoreSetMainWindow(CZELK3_Window* window);
// Stops the run: downloads aborted, parsing workers told to stop.
void CoreStopProcess();
// True when no download and no parsing worker is active.
bool CoreCanExit();
// Deletes the engine's managers; afterwards no engine thread runs.
void CoreExiting();
// Keeps the parser-schemes document that the schemes reader accepted.
void CoreSetSchemesXml(const std::wstring& text);
