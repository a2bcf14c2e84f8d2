/*
 * Builds a fixed-width text edit whose integer validator lets only digits through, plus a sign
 * when allowSign selects the signed int validator.
 */
#include "config/NumberEdit.h"

#include <wx/textctrl.h>
#include <wx/valnum.h>

wxTextCtrl* MakeNumberEdit(wxWindow* parent, int id, int widthDip, bool allowSign)
{
    // The width is given in DIPs and turned into pixels; -1 keeps the default height.
    const wxSize size(parent->FromDIP(widthDip), -1);
    if (allowSign)
        return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, 0,
                              wxIntegerValidator<int>());
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, 0,
                          wxIntegerValidator<unsigned>());
}
