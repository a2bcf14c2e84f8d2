#pragma once
// The content of the "Monitor" pane: the thread monitor (CDebugMonitorEx).
// UI thread.
class wxWindow;

wxWindow* CreateMonitorPaneContent(wxWindow* parent);
