#pragma once
// The main window's commands as the window starts: those whose handlers it
// carries are enabled; every other command is present and disabled until
// its handler is built. UI thread.
class CCommandStateTable;

void RegisterMainWindowCommands(CCommandStateTable& commands);
