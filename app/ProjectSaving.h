#pragma once
// Writing the open project to its file (the main window's Save and Save As).
// Save writes to "ProjectFileName" and falls back to Save As when it is
// empty; Save As asks the user for a name and stores it there. Both answer
// whether the project was written. UI thread.
//
// Seam: writing project files comes with its own change. Until then nothing is
// written: the answer is false and "ProjectFileName" stays as it was, as
// when the user cancels Save As.
class CZELK3_Window;

bool SaveProject(CZELK3_Window& window);
bool SaveProjectAs(CZELK3_Window& window);
