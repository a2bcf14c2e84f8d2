#pragma once
// Opening a project file into the program (the main window's project loader
// and its Open command). The file's settings replace the project's, the
// engine's project is rebuilt from them, then the queue and every result
// store are read back (on a worker, with the progress window). A file that
// cannot be read whole leaves no half-loaded project: the views and stores
// are emptied and "ProjectFileName" is cleared, so no later save writes the
// cut project over the good file. UI thread.
#include <string>

class CZELK3_Window;

// True when the settings, the queue and every store were read.
bool LoadProject(CZELK3_Window& window, const std::wstring& path);

// Open: asks about unsaved changes (477), then for a file, and loads it;
// a failure shows 473.
void OpenProject(CZELK3_Window& window);
