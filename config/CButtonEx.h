#pragma once
// A legend's "+" button: a push button that knows the cell value of its
// legend entry. UI thread.
#include <wx/button.h>

class CButtonEx : public wxButton
{
public:
    CButtonEx(wxWindow* parent, int value)
        : wxButton(parent, wxID_ANY, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
          m_value(value)
    {
    }
    int Value() const { return m_value; }

private:
    int m_value;
};
