#include "config/NumberEdit.h"

#include <wx/textctrl.h>
#include <wx/valnum.h>

wxTextCtrl* MakeNumberEdit(wxWindow* parent, int id, int widthDip)
{
    wxIntegerValidator<unsigned> digits;
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition,
                          wxSize(parent->FromDIP(widthDip), -1), 0, digits);
}
