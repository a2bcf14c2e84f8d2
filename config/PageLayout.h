#pragma once
// Small layout pieces the settings pages share. UI thread.
#include <wx/sizer.h>

class wxStaticText;
class wxString;

// A page's bold heading line.
wxStaticText* MakeHeading(wxWindow* parent, const wxString& text);

// Two columns of labelled fields: the label on the left, the field
// stretching on the right.
class LabelledGrid : public wxFlexGridSizer
{
public:
    explicit LabelledGrid(wxWindow* parent);
    // labelId may be wxID_ANY for a label that nothing enables.
    void AddField(int labelId, const wxString& label, wxWindow* field);

private:
    wxWindow* m_parent;
};
