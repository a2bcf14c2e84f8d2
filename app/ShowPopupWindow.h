#pragma once
// A popup notification of the main window ("Project status" when a run
// ends): title, body, icon kind (16 error, 48 warning, else information) and
// display time. UI thread.
//
// Seam: the program's own popup window is its own piece of work; until it
// lands the desktop's notification shows the texts.
#include <cstdint>
#include <string>

class wxWindow;

void ShowPopupWindow(wxWindow* parent, const std::wstring& title, const std::wstring& body,
                     int kind, std::uint32_t durationMs);
