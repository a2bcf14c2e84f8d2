#pragma once
// The main window's popup notifications ("Project status" when a run ends):
// title, body, icon kind (16 error, 48 warning, else information) and
// display time. UI thread.
//
// Where the desktop places windows itself (Wayland) they are the desktop's
// notifications; otherwise our own popup window (CPopupNotification):
// centred on the parent and closed after the display time when the parent is
// the active window, else at the lower right of the work area until the user
// closes it. The answer is that window, or null when the desktop shows it.
#include <cstdint>
#include <string>

class wxWindow;

wxWindow* ShowPopupWindow(wxWindow* parent, const std::wstring& title, const std::wstring& body,
                          int kind, std::uint32_t durationMs);

// The tray balloon of a window that went to the tray: at the lower right of
// the work area, gone after its time.
wxWindow* ShowTrayBalloon(wxWindow* owner, const std::wstring& title, const std::wstring& body,
                          int kind, std::uint32_t durationMs);
