#pragma once
// The main window's commands as the window starts: those whose handlers it
// carries are enabled, except run control, which waits for the first state
// refresh; every other command is present and disabled (waiting) until its
// handler is built. UI thread.
class CCommandStateTable;

void RegisterMainWindowCommands(CCommandStateTable& commands);
