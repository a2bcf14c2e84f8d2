/*
 * Creates the content of the Monitor pane: a CDebugMonitorEx window under parent.
 */
#include "app/panes/MonitorPane.h"

#include "app/panes/CDebugMonitorEx.h"

wxWindow* CreateMonitorPaneContent(wxWindow* parent)
{
    return new CDebugMonitorEx(parent);
}
