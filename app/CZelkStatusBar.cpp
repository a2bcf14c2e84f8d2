/*
 * Builds a four-field status bar. On each idle event it sets every lock-key field to its label or
 * to empty text, according to the live key state.
 */
#include "app/CZelkStatusBar.h"

#include <wx/utils.h>

#include <iterator>

namespace {

struct INDICATOR
{
    int field;
    wxKeyCode key;
    const char* text;
};

constexpr INDICATOR kIndicators[] = {
    {1, WXK_CAPITAL, "CAP"}, {2, WXK_NUMLOCK, "NUM"}, {3, WXK_SCROLL, "SCRL"}};

} // namespace

CZelkStatusBar::CZelkStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY)
{
    // The -1 gives the message pane all the width left after the three 48-pixel indicator panes.
    const int widths[] = {-1, 48, 48, 48};
    SetFieldsCount(static_cast<int>(std::size(widths)), widths);
    Bind(wxEVT_IDLE, &CZelkStatusBar::OnIdle, this);
}

void CZelkStatusBar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    for (const INDICATOR& indicator : kIndicators) {
        const wxString text = wxGetKeyState(indicator.key) ? indicator.text : "";
        // Writing only on a change keeps the bar from being rewritten on every idle event.
        if (GetStatusText(indicator.field) != text)
            SetStatusText(text, indicator.field);
    }
}
