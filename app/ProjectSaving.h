#pragma once
// Writing the open project to its file (the main window's Save and Save As).
//
// A ".zelkz" project is one archive: "project.xml" (the project settings),
// "Queue.data.xml", then "<store>.data.xml" per result store in the core's
// order. It is written to a temporary file beside it and replaces the old
// file only when every part was written. Any other name holds the settings
// document, with the data files in the folder beside it named after its
// title ("shop.xml" and "shop/Queue.data.xml"). A failed save shows 517 and
// leaves the old file as it was.
//
// UI thread. The queue and stores are written on a worker while the
// progress window repaints (ProjectFileWork.h).
#include <string>

class CZELK3_Window;

// Writes the project to path; true when every part was written.
bool SaveProjectFile(CZELK3_Window& window, const std::wstring& path);
// Save: to "ProjectFileName", or Save As when it is empty.
bool SaveProject(CZELK3_Window& window);
// Save As: asks for a name (remembered in "ProjectLastDirectory") and saves
// there; "ProjectFileName" becomes the name, or stays as it was when the
// save fails or is cancelled.
bool SaveProjectAs(CZELK3_Window& window);

// The data file of a part ("Queue" or a store's name) beside a project.
std::wstring ProjectDataPath(const std::wstring& projectPath, const std::wstring& part);
