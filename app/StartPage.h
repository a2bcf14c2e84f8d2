#pragma once
// The start tab of the main window ("Welcome to Zelk 3"): the news page
// (app/browser/CChildNews.h) with the help topic "welcome.htm". UI thread.
class wxWindow;

wxWindow* CreateStartPage(wxWindow* parent);
