#pragma once
// An edit for a whole number: only digits can be typed (no sign), so a
// letter or a "-" never reaches the stored value. The page clamps what it
// saves. UI thread.
class wxTextCtrl;
class wxWindow;

wxTextCtrl* MakeNumberEdit(wxWindow* parent, int id, int widthDip = 70);
