#pragma once
// A picture shipped as a built-in PNG file ("wizard135.png"); the null
// bitmap when it is missing or unreadable. UI thread.
#include <wx/bitmap.h>

wxBitmap BuiltinBitmap(const char* fileName);
