#pragma once
// The content of the "Project properties" pane: the project monitor panel
// (CMonitorPanel). UI thread.
class wxWindow;

wxWindow* CreateProjectPropertiesContent(wxWindow* parent);
