/*
 * Wraps the main window's tray icon. Clicks and menu choices become commands handled by the main
 * window, and all of them are refused while that window is disabled. Restore sends the
 * restore-from-tray command, and the window decides whether that shows or hides it.
 */
#include "app/CTrayIconEx.h"

#include "foundation/CStringTable.h"
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/CommandMenus.h"
#include "app/ribbon/CommandIcons.h"
#include "foundation/GlobalSettings.h"

CTrayIconEx::CTrayIconEx(CZELK3_Window& frame) : m_frame(frame)
{
    Bind(wxEVT_TASKBAR_LEFT_DOWN, &CTrayIconEx::OnLeftDown, this);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, &CTrayIconEx::OnDoubleClick, this);
    Bind(wxEVT_MENU, &CTrayIconEx::OnMenu, this);
}

void CTrayIconEx::Show(bool show)
{
    // Only a change of state installs or removes the icon, so repeated calls do nothing.
    if (show == IsIconInstalled())
        return;
    if (show)
        SetIcon(wxBitmapBundle::FromIconBundle(ProgramIcons()), LoadStringText(57344));
    else
        RemoveIcon();
}

wxMenu* CTrayIconEx::CreatePopupMenu()
{
    // Returning null shows no menu, so no command can start while a modal dialog has the window
    // disabled.
    if (!m_frame.IsEnabled())
        return nullptr;
    return BuildTrayMenu(m_frame.Commands(), m_frame.ThreadLimits());
}

void CTrayIconEx::OnLeftDown(wxTaskBarIconEvent&)
{
    if (m_frame.IsEnabled() && theAppSettings.GetBool(L"SingleClickOpenTray"))
        Restore();
}

void CTrayIconEx::OnDoubleClick(wxTaskBarIconEvent&)
{
    if (m_frame.IsEnabled())
        Restore();
}

void CTrayIconEx::Restore()
{
    wxCommandEvent command(wxEVT_MENU, ID_RESTORE_FROM_TRAY);
    m_frame.ProcessWindowEvent(command);
    // The restore command may hide the window instead, so it is raised only if it ended up shown.
    if (m_frame.IsShown())
        m_frame.Raise();
}

void CTrayIconEx::OnMenu(wxCommandEvent& event)
{
    // Menu choices run through the window's own handlers, as if picked from its menus.
    m_frame.ProcessWindowEvent(event);
}
