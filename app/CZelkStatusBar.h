#pragma once
// The main window's status bar: the message pane and the indicators of the
// Caps Lock, Num Lock and Scroll Lock keys, kept current while the program
// is idle. UI thread.
#include <wx/statusbr.h>

class CZelkStatusBar : public wxStatusBar
{
public:
    explicit CZelkStatusBar(wxWindow* parent);

private:
    void OnIdle(wxIdleEvent& event);
};
