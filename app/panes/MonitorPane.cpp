#include "app/panes/MonitorPane.h"

#include <wx/panel.h>

wxWindow* CreateMonitorPaneContent(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 240), wxTAB_TRAVERSAL,
                       "MonitorPane");
}
