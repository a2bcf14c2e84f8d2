#pragma once
// The program's own popup notification: a 400-pixel-wide window with a
// 48 x 48 icon at the left, the title in bold, the body word-wrapped below
// it and an underlined "Close notification window" link at the bottom right;
// its height follows the texts. A click on the link closes it; so does the
// end of its display time when one is set. It destroys itself once closed
// (after the closing event), and goes with its owner. UI thread.
#include <wx/popupwin.h>
#include <wx/timer.h>

#include <cstdint>
#include <string>
#include <vector>

class CPopupNotification : public wxPopupWindow
{
public:
    static constexpr int kWidth = 400;

    // Built hidden and sized; kind picks the icon (16 error, 48 warning,
    // anything else information).
    CPopupNotification(wxWindow* owner, const std::wstring& title, const std::wstring& body,
                       int kind);

    // Shows it with its lower-right corner at the point; durationMs 0: it
    // stays until the user closes it.
    void ShowAt(const wxPoint& lowerRight, std::uint32_t durationMs, bool slideIn);
    // Hides it and has it destroyed; once only.
    void ClosePopup();

    const std::wstring& Title() const { return m_title; }
    const std::vector<std::wstring>& BodyLines() const { return m_bodyLines; }
    // The close link, in client coordinates.
    const wxRect& LinkRect() const { return m_linkRect; }
    // Whether it closes by itself when its display time is over.
    bool ClosesByItself() const { return m_closeTimer.IsRunning(); }

private:
    void Measure();
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

    std::wstring m_title;
    std::wstring m_body;
    std::wstring m_link;
    int m_kind;
    wxFont m_titleFont;
    wxFont m_linkFont;
    std::vector<std::wstring> m_bodyLines;
    int m_lineHeight = 0;
    wxRect m_titleRect;
    wxRect m_bodyRect;
    wxRect m_linkRect;
    wxTimer m_closeTimer;
    bool m_closing = false;
};
