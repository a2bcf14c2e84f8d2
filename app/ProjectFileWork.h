#pragma once
// Long project-file work (saves, loads, the batch fill) runs on a worker
// thread while the UI thread only repaints: every window is disabled, and
// commands, tray actions, auto-save ticks and the reopen message that arrive
// meanwhile are refused (they ask IsProjectFileBusy). UI thread.
#include <functional>

class CSaveDialog;

bool IsProjectFileBusy();

// Runs work on a worker and returns its answer once it is done; the dialog
// shows the work's progress meanwhile. Not nested: false at once when other
// work runs.
bool RunProjectFileWork(CSaveDialog& dialog, const std::function<bool()>& work);

// Tests: called on the UI thread at every turn of the wait (empty: none).
void SetProjectFileWaitHook(std::function<void()> hook);
