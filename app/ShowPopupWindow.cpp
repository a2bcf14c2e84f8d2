/*
 * Decides how a notification appears: the desktop's own notification when there is no window to
 * attach to or the display is Wayland, otherwise a CPopupNotification placed by the helpers below.
 * Whether the parent is the shown, non-minimised, focused top-level window is read before anything
 * is created. That one answer picks both the placement and whether a display time applies.
 */
#include "app/ShowPopupWindow.h"

#include "app/CPopupNotification.h"

#include <wx/display.h>
#include <wx/notifmsg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {

bool DesktopPlacesWindows()
{
    return wxGetDisplayInfo().type == wxDisplayWayland;
}

wxWindow* ShowDesktopNotification(wxWindow* parent, const std::wstring& title,
                                  const std::wstring& body, int kind, std::uint32_t durationMs)
{
    // Kind 16 maps to the error icon, 48 to the warning icon, and any other value to information.
    const int icon = kind == 16 ? wxICON_ERROR : kind == 48 ? wxICON_WARNING : wxICON_INFORMATION;
    wxNotificationMessage message(title, body, parent, icon);
    // Milliseconds are rounded up to whole seconds: 2500 gives 3 and 1 gives 1, while 0 keeps the
    // notification until it is dismissed.
    message.Show(durationMs ? static_cast<int>((durationMs + 999) / 1000)
                            : wxNotificationMessage::Timeout_Never);
    return nullptr;
}

bool IsActiveTopWindow(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    return top && top->IsShown() && !top->IsIconized() && top->IsActive();
}

wxPoint WorkAreaCorner(const wxWindow* owner)
{
    // With no owner, or an owner on no known display, the first display's client area is used.
    const int index = owner ? wxDisplay::GetFromWindow(owner) : wxNOT_FOUND;
    const wxRect area =
        wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    // The point just past the lower-right corner of the work area, which excludes taskbars and
    // docks.
    return area.GetBottomRight() + wxPoint(1, 1);
}

} // namespace

wxWindow* ShowPopupWindow(wxWindow* parent, const std::wstring& title, const std::wstring& body,
                          int kind, std::uint32_t durationMs)
{
    const bool active = IsActiveTopWindow(parent);
    // An inactive parent passes 0, so the desktop notification then never times out, like the
    // corner popup below.
    if (!parent || DesktopPlacesWindows())
        return ShowDesktopNotification(parent, title, body, kind, active ? durationMs : 0);
    auto* popup = new CPopupNotification(parent, title, body, kind);
    if (active) {
        const wxRect frame = parent->GetScreenRect();
        const wxPoint centre(frame.x + frame.width / 2, frame.y + frame.height / 2);
        // The anchor is the parent's centre plus half the popup's width and height, the same kind
        // of lower-right point that WorkAreaCorner gives for the corner case.
        popup->ShowAt(centre + wxPoint(CPopupNotification::kWidth / 2, popup->GetSize().y / 2),
                      durationMs, false);
    } else {
        // Duration 0: the corner popup stays until the user closes it.
        popup->ShowAt(WorkAreaCorner(parent), 0, true);
    }
    return popup;
}

wxWindow* ShowTrayBalloon(wxWindow* owner, const std::wstring& title, const std::wstring& body,
                          int kind, std::uint32_t durationMs)
{
    if (!owner || DesktopPlacesWindows())
        return ShowDesktopNotification(owner, title, body, kind, durationMs);
    auto* popup = new CPopupNotification(owner, title, body, kind);
    popup->ShowAt(WorkAreaCorner(owner), durationMs, true);
    return popup;
}
