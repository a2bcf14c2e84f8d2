#pragma once
// Opening a project file into the program (the main window's project loader).
//
// Seam: project files are still to be built. Until they are, nothing is
// loaded: the answer is false and the current project stays, as for a file
// that cannot be read. UI thread.
#include <string>

class CZELK3_Window;

bool LoadProject(CZELK3_Window& window, const std::wstring& path);
