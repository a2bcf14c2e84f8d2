#pragma once
// A scan-error report tab ("Submit BugReport"): the built-in report form,
// filled once when the tab is made from "ErrorDescription" and
// "AffectedLinks" (transient settings) and the two settings documents. The
// user completes it and posts it with its own button; the program sends
// nothing. UI thread; a page of the main window's tabs, owned by wx.
#include <wx/panel.h>

class CHtmlCtrl;
class wxAuiNotebook;

class BR_Frame : public wxPanel
{
public:
    static constexpr char kFormPage[] = "html/294.htm";

    // A new tab, made the current one.
    static BR_Frame* Open(wxAuiNotebook& tabs);

    explicit BR_Frame(wxWindow* parent);
    CHtmlCtrl& Html() const { return *m_html; }

private:
    CHtmlCtrl* m_html = nullptr;
};
