#pragma once
// The start tab of the main window ("Welcome to Zelk 3"). UI thread.
//
// Seam: the start page with its news channel is still to be built; until
// it lands the tab shows the welcome heading only.
class wxWindow;

wxWindow* CreateStartPage(wxWindow* parent);
