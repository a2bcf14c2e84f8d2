#include "app/panes/ProjectPropertiesPane.h"

#include <wx/panel.h>

wxWindow* CreateProjectPropertiesContent(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(240, 400), wxTAB_TRAVERSAL,
                       "ProjectPropertiesPane");
}
