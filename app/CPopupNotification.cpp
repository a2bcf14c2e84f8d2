/*
 * Shows a self-sizing popup notification. The constructor measures the title, the wrapped body and
 * the close link once into stacked rectangles; OnPaint draws from those rectangles and the mouse
 * handlers hit-test the link's rectangle. ShowAt places and shows the popup and may start a
 * one-shot timer. Both the timer and a link click go through ClosePopup, which hides the popup and
 * destroys it on a later turn of the event loop.
 */
#include "app/CPopupNotification.h"

#include "app/AppMessageBox.h"
#include "app/WrapTextLines.h"
#include "foundation/CStringTable.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {

// Layout in client pixels.
constexpr int kTextLeft = 62;
constexpr int kTextRight = 384;
constexpr int kTop = 16;
constexpr int kGap = 8;
constexpr int kBottomMargin = 16;
constexpr int kIconLeft = 5;
constexpr int kIconTop = 12;
constexpr int kIconSize = 48;

// String-table id of the close link's label, which gets a bullet appended in the constructor.
constexpr std::uint32_t kCloseLinkText = 142;
const wxColour kLinkColour(0, 61, 178);

// Maps the message-box kind to a stock art id; any other kind, 0 included, falls back to
// information.
wxArtID IconOf(int kind)
{
    switch (kind) {
    case MB_ICONHAND:
        return wxART_ERROR;
    case MB_ICONEXCLAMATION:
        return wxART_WARNING;
    default:
        return wxART_INFORMATION;
    }
}

} // namespace

CPopupNotification::CPopupNotification(wxWindow* owner, const std::wstring& title,
                                       const std::wstring& body, int kind)
    : wxPopupWindow(owner, wxBORDER_SIMPLE), m_title(title), m_body(body),
      m_link(LoadStringText(kCloseLinkText) + L" \u2022"), m_kind(kind), m_closeTimer(this)
{
    SetName("ZelkPopup");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_titleFont = GetFont().Bold();
    m_linkFont = GetFont().Underlined();
    Measure();
    Bind(wxEVT_PAINT, &CPopupNotification::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &CPopupNotification::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CPopupNotification::OnMotion, this);
    // The timer is started once per ShowAt, so expiry closes the popup at most once.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ClosePopup(); });
}

// Each text item is placed below the one before, as high as its text.
void CPopupNotification::Measure()
{
    // The text column is 384 - 62 = 322 pixels wide; the body wraps to this width.
    const int width = kTextRight - kTextLeft;
    int titleHeight = 0;
    GetTextExtent(m_title, nullptr, &titleHeight, nullptr, nullptr, &m_titleFont);
    m_titleRect = wxRect(kTextLeft, kTop, width, titleHeight);

    const wxFont bodyFont = GetFont();
    // "Ag" has both an ascender and a descender, so its height serves as the pitch of every body
    // line.
    GetTextExtent("Ag", nullptr, &m_lineHeight, nullptr, nullptr, &bodyFont);
    m_bodyLines = WrapTextLines(m_body, width, [this, &bodyFont](const std::wstring& line) {
        int lineWidth = 0;
        GetTextExtent(line, &lineWidth, nullptr, nullptr, nullptr, &bodyFont);
        return lineWidth;
    });
    // GetBottom is inclusive, hence the + 1: a 15-pixel title at top 16 ends at 30, so the body
    // starts at 31 + 8 = 39.
    const int bodyTop = m_titleRect.GetBottom() + 1 + kGap;
    m_bodyRect =
        wxRect(kTextLeft, bodyTop, width, m_lineHeight * static_cast<int>(m_bodyLines.size()));

    int linkHeight = 0;
    GetTextExtent(m_link, nullptr, &linkHeight, nullptr, nullptr, &m_linkFont);
    m_linkRect = wxRect(kTextLeft, m_bodyRect.GetBottom() + 1 + kGap, width, linkHeight);
    // Width is fixed at kWidth and the height ends 16 pixels below the link, so the window grows
    // with the text.
    SetClientSize(kWidth, m_linkRect.GetBottom() + 1 + kBottomMargin);
}

void CPopupNotification::ShowAt(const wxPoint& lowerRight, std::uint32_t durationMs, bool slideIn)
{
    const wxSize size = GetSize();
    // The outer size, border included, is used, so the window's outer corner lands on the point.
    Move(lowerRight.x - size.x, lowerRight.y - size.y);
    ShowWithEffect(slideIn ? wxSHOW_EFFECT_SLIDE_TO_TOP : wxSHOW_EFFECT_BLEND, 200);
    // A duration of 0 starts no timer, so ClosesByItself stays false and only the link closes it.
    if (durationMs > 0)
        m_closeTimer.StartOnce(static_cast<int>(durationMs));
}

void CPopupNotification::ClosePopup()
{
    // A click and the timer can both arrive; the flag makes every call after the first do nothing,
    // so Destroy is queued once.
    if (m_closing)
        return;
    m_closing = true;
    m_closeTimer.Stop();
    Hide();
    // Not from inside the handler that closes it; dropped if the owner takes
    // it along first.
    CallAfter([this] { Destroy(); });
}

void CPopupNotification::OnPaint(wxPaintEvent&)
{
    // The buffered DC goes with the wxBG_STYLE_PAINT set in the constructor: the whole client area
    // is cleared and redrawn on each paint without flicker.
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.DrawBitmap(
        wxArtProvider::GetBitmap(IconOf(m_kind), wxART_MESSAGE_BOX, wxSize(kIconSize, kIconSize)),
        kIconLeft, kIconTop, true);

    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetFont(m_titleFont);
    dc.DrawText(m_title, m_titleRect.GetTopLeft());
    dc.SetFont(GetFont());
    int y = m_bodyRect.GetTop();
    for (const std::wstring& line : m_bodyLines) {
        dc.DrawText(line, m_bodyRect.GetLeft(), y);
        y += m_lineHeight;
    }
    dc.SetFont(m_linkFont);
    dc.SetTextForeground(kLinkColour);
    // DrawLabel right-aligns the link inside its rectangle, so its text ends at the column's right
    // edge whatever its length.
    dc.DrawLabel(m_link, m_linkRect, wxALIGN_RIGHT | wxALIGN_TOP);
}

void CPopupNotification::OnLeftUp(wxMouseEvent& event)
{
    if (m_linkRect.Contains(event.GetPosition()))
        ClosePopup();
}

void CPopupNotification::OnMotion(wxMouseEvent& event)
{
    // wxNullCursor brings back the default cursor once the pointer leaves the link.
    SetCursor(m_linkRect.Contains(event.GetPosition()) ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}
