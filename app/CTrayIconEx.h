#pragma once
// The tray icon of the main window: tooltip "Zelk 3", the tray menu on a
// right click, "Maximize/Minimize" on a double click (or a single click when
// "SingleClickOpenTray" is on). While a modal dialog runs (the main window is
// disabled) it offers nothing. Its commands go to the main window.
// Only made when the desktop has a tray (IsAvailable). UI thread.
#include <wx/taskbar.h>

class CZELK3_Window;

class CTrayIconEx : public wxTaskBarIcon
{
public:
    explicit CTrayIconEx(CZELK3_Window& frame);

    // Shows or hides the icon.
    void Show(bool show);
    bool IsShown() const { return IsIconInstalled(); }

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnLeftDown(wxTaskBarIconEvent& event);
    void OnDoubleClick(wxTaskBarIconEvent& event);
    void OnMenu(wxCommandEvent& event);
    void Restore();

    CZELK3_Window& m_frame;
};
