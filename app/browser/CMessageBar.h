#pragma once
// The bar at the top of a browser tab that stands for the design's popups
// and message bars: an icon, a bold caption and, beside or under it, texts
// and links. Items go on the current line; NewLine starts another under it.
// UI thread; a child window owned by wx.
#include <wx/panel.h>

#include <functional>

class wxBitmap;
class wxBoxSizer;
class wxHyperlinkCtrl;

class CMessageBar : public wxPanel
{
public:
    CMessageBar(wxWindow* parent, const wxBitmap& icon, const wxString& caption);

    void NewLine();
    void AddText(const wxString& text);
    // A link with that window id; each click calls onClick.
    wxHyperlinkCtrl* AddLink(int id, const wxString& text, std::function<void()> onClick);
    // A text whose part between "<Hyperlink>" and "</Hyperlink>" is a link
    // as AddLink makes it; plain text when it has no such marks.
    void AddMarkedText(const wxString& text, int id, std::function<void()> onClick);

private:
    wxBoxSizer* m_lines = nullptr;
    wxBoxSizer* m_line = nullptr;
};
