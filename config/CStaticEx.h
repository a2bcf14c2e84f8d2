#pragma once
// A static text drawn in a colour of the caller's choice over its parent's
// background. UI thread.
#include <wx/stattext.h>

class CStaticEx : public wxStaticText
{
public:
    using wxStaticText::wxStaticText;
    void SetTextColor(const wxColour& colour)
    {
        SetForegroundColour(colour);
        Refresh();
    }
};
