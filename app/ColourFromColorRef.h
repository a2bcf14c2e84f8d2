#pragma once
// The design gives colours as COLORREF values (0x00BBGGRR); wx wants them
// as red, green, blue.
#include "platform/Types.h"

#include <wx/colour.h>

inline wxColour ColourFromColorRef(COLORREF colour)
{
    const RgbColour parts = ToRgbColour(colour);
    return wxColour(parts.red, parts.green, parts.blue);
}
