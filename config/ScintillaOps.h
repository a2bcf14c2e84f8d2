#pragma once
// The source editors' operations on a Scintilla window (wxStyledTextCtrl):
// a style or a marker in one call, and finding a text relative to the
// selection. Colours are RGB. UI thread.
#include <wx/colour.h>
#include <wx/string.h>

class wxStyledTextCtrl;

// size 0 keeps the size, an empty font the font.
void ScintillaSetStyle(wxStyledTextCtrl& editor, int style, const wxColour& fore,
                       const wxColour& back, int size = 0, const wxString& font = {});
void ScintillaDefineMarker(wxStyledTextCtrl& editor, int marker, int symbol, const wxColour& fore,
                           const wxColour& back);
// Selects the next (forward) or previous occurrence of text: forward from
// one character after the selection's start (the caret when nothing is
// selected), backward from one character before it. Without match case a
// plain forward search ignores the case of every letter (Scintilla's own
// search folds ASCII letters only). False when none.
bool ScintillaFindNext(wxStyledTextCtrl& editor, const wxString& text, bool forward,
                       bool matchCase, bool wholeWord, bool regularExpression);
