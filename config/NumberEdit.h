#pragma once
// An edit for a whole number: only digits can be typed (and a leading "-"
// where signed), so a letter never reaches the stored value. The page
// clamps or refuses what it saves. UI thread.
class wxTextCtrl;
class wxWindow;

wxTextCtrl* MakeNumberEdit(wxWindow* parent, int id, int widthDip = 70, bool allowSign = false);
