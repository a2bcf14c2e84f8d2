#pragma once
// What a window manager sends when the user closes a window: a
// WM_DELETE_WINDOW client message, here sent from a connection of its own to
// the display the tests run on (Xlib kept out of the test files, whose names
// its macros would clash with).
#include <string>

// Sends the close request to every window titled title; how many got one.
int SendDisplayCloseRequest(const std::string& title);
