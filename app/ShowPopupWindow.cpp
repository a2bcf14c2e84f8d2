#include "app/ShowPopupWindow.h"

#include <wx/notifmsg.h>

void ShowPopupWindow(wxWindow* parent, const std::wstring& title, const std::wstring& body,
                     int kind, std::uint32_t durationMs)
{
    const int icon = kind == 16 ? wxICON_ERROR : kind == 48 ? wxICON_WARNING : wxICON_INFORMATION;
    wxNotificationMessage message(title, body, parent, icon);
    message.Show(static_cast<int>((durationMs + 999) / 1000));
}
