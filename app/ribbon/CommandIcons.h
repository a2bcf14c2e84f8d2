#pragma once
// The icons of the commands and of the program, drawn here from simple
// shapes so they look the same on every desktop theme. UI thread.
#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// The icon of a command at size × size pixels; a plain page for commands
// without an icon of their own.
wxBitmap CommandBitmap(int commandId, int size);

// The program's icon in the sizes window managers and trays ask for.
wxIconBundle ProgramIcons();
