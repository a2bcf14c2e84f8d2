#pragma once
// The web-login tab: one at a time, captioned "Web Authorization", holding
// the login page and its bar (WA_Dialog). The tab closes itself once the
// user answered. UI thread; a page of the main window's tabs, owned by wx.
#include <wx/panel.h>

class WA_Dialog;
class wxAuiNotebook;

class WA_Frame : public wxPanel
{
public:
    // The login tab made the current one: the open one, else a new one.
    static WA_Frame* Open(wxAuiNotebook& tabs);

    WA_Frame(wxAuiNotebook& tabs);

    WA_Dialog& Dialog() const { return *m_dialog; }

private:
    // After the event being handled: the tab goes.
    void CloseTab();

    wxAuiNotebook& m_tabs;
    WA_Dialog* m_dialog = nullptr;
};
