#pragma once
// The source editors' operations on wxStyledTextCtrl (the script filter
// page's editor and the internal browser's source view): creating the editor
// in the place of a dialog item, setting a style or a marker in one call,
// and finding text.
//
// Finding works on the editor's text as characters, so letters beyond ASCII
// fold and match as the program's regular expressions do ("É" matches "é"
// case-blind); positions are mapped to the editor's own. UI thread only.
#include "platform/Types.h"

#include <string>

class wxStyledTextCtrl;
class wxWindow;

// Find flags, as the editor's own.
constexpr int kFindWholeWord = 2;
constexpr int kFindMatchCase = 4;
constexpr int kFindRegExp = 0x200000;

// The editor made in place of parent's child of that id: same id, position,
// size and border, in the child's sizer slot; the child is destroyed. Null
// (nothing made) when parent has no such child.
wxStyledTextCtrl* ScintillaReplaceControl(int id, wxWindow* parent);

// Colours as COLORREF (0x00BBGGRR). The size only when above 0, the font only
// when given ("Courier New" stands for the fixed-width family).
void ScintillaSetStyle(wxStyledTextCtrl& editor, int style, COLORREF fore, COLORREF back,
                       int size = 0, const wchar_t* font = nullptr);
void ScintillaDefineMarker(wxStyledTextCtrl& editor, int marker, int symbol, COLORREF fore,
                           COLORREF back);

// Searches text with flags between the editor positions from and to (from
// above to searches backwards: the last match starting before from and at
// or after to). On a match it is selected and scrolled into view; its
// position, or -1.
int ScintillaFindSelect(wxStyledTextCtrl& editor, int flags, int from, int to,
                        const std::wstring& text);

// The next (forward) or previous occurrence relative to the selection:
// forwards from one position after the selection's start, backwards ending
// at its start (an empty selection: the caret). True when found.
bool ScintillaFindNext(wxStyledTextCtrl& editor, const std::wstring& text, bool forward,
                       bool matchCase, bool wholeWord, bool regExp);
