/*
 * Shows one text field, 440 pixels wide, above OK and Cancel. The standard transfer hooks copy
 * m_text into the field when the dialog starts and copy it back when OK is accepted, so Cancel
 * leaves m_text as it was.
 */
#include "config/CInputDialog.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

CInputDialog::CInputDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title)
{
    m_edit = new wxTextCtrl(this, 1442, "", wxDefaultPosition, wxSize(440, -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_edit, 0, wxEXPAND | wxALL, 8);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(sizer);
}

bool CInputDialog::TransferDataToWindow()
{
    m_edit->ChangeValue(m_text);
    return true;
}

bool CInputDialog::TransferDataFromWindow()
{
    m_text = m_edit->GetValue().ToStdWstring();
    return true;
}
