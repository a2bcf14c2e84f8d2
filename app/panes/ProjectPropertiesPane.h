#pragma once
// The content of the "Project properties" pane (the project monitor panel:
// the project, its counters and its settings links). UI thread.
//
// Seam: the monitor panel is its own piece of work; until it lands the pane
// holds an empty panel.
class wxWindow;

wxWindow* CreateProjectPropertiesContent(wxWindow* parent);
