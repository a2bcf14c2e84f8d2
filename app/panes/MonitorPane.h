#pragma once
// The content of the "Monitor" pane (the thread monitor: active downloads and
// parsing threads). UI thread.
//
// Seam: the thread monitor window is its own piece of work; until it lands
// the pane holds an empty panel.
class wxWindow;

wxWindow* CreateMonitorPaneContent(wxWindow* parent);
