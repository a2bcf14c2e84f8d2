#pragma once
// The design gives colours as COLORREF values (0x00BBGGRR); wx wants them
// as red, green, blue.
#include "platform/Types.h"

#include <wx/colour.h>

inline wxColour ColourFromColorRef(COLORREF colour)
{
    return wxColour(static_cast<unsigned char>(colour & 0xFF),
                    static_cast<unsigned char>((colour >> 8) & 0xFF),
                    static_cast<unsigned char>((colour >> 16) & 0xFF));
}
