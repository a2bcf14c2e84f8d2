/*
 * Builds a bold heading and a two-column grid sizer whose second column takes all spare width.
 */
#include "config/PageLayout.h"

#include <wx/stattext.h>

wxStaticText* MakeHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, text);
    heading->SetFont(heading->GetFont().Bold());
    return heading;
}

// Two columns with 4-DIP gaps; m_parent becomes the parent of each label AddField creates.
LabelledGrid::LabelledGrid(wxWindow* parent)
    : wxFlexGridSizer(2, parent->FromDIP(4), parent->FromDIP(4)), m_parent(parent)
{
    AddGrowableCol(1);
}

void LabelledGrid::AddField(int labelId, const wxString& label, wxWindow* field)
{
    Add(new wxStaticText(m_parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
    Add(field, 1, wxEXPAND);
}
