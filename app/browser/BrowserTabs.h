#pragma once
// The main window's tabs that hold web pages (internal browser, report
// form): added at the right end and made current, with the browser icon,
// a caption and a tooltip. UI thread.
#include <wx/bitmap.h>

#include <string>

class wxAuiNotebook;
class wxWindow;

wxBitmap BrowserTabBitmap();
void AddBrowserTab(wxAuiNotebook& tabs, wxWindow* page, const std::wstring& caption,
                   const std::wstring& tooltip);
