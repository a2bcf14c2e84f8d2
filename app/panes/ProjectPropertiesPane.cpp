#include "app/panes/ProjectPropertiesPane.h"

#include "app/panes/CMonitorPanel.h"

wxWindow* CreateProjectPropertiesContent(wxWindow* parent)
{
    return new CMonitorPanel(parent);
}
