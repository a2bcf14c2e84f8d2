#pragma once
// The main window's docking panes and what the profile keeps of its layout:
// the pane layout ("Panes Layout") and the window placement ("Settings",
// "Window Position"). A missing or unusable saved layout gives the defaults:
// "Monitor" docked at the bottom across the whole width, 240 pixels high,
// "Project properties" at the left, 240 pixels wide, the window centred.
// UI thread.
#include <wx/gdicmn.h>

class wxAuiManager;
class wxTopLevelWindow;

inline constexpr wchar_t kPaneMonitor[] = L"Monitor";
inline constexpr wchar_t kPaneProjectProperties[] = L"ProjectProperties";
inline constexpr wchar_t kPaneTabs[] = L"Tabs";

// Adds the two docking panes with their contents to the managed window.
void AddDockingPanes(wxAuiManager& panes);

// Lays the saved pane layout over the defaults; the captions are always the
// active language's.
void RestorePaneLayout(wxAuiManager& panes);
void SavePaneLayout(wxAuiManager& panes);

// Places the window as saved; the restored rectangle is normalRect. A saved
// place off every display is not used.
void RestoreWindowPlacement(wxTopLevelWindow& window, wxRect& normalRect);
// Saves the window's place; normalRect stands for a maximised or minimised
// window's restored rectangle.
void SaveWindowPlacement(const wxTopLevelWindow& window, const wxRect& normalRect);
