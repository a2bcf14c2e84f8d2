#pragma once
// Small pieces the scheme editor's pages share: the fixed-pitch font of the
// pattern edits, the read-only XML views, and the checks of typed names.
// UI thread.
#include <wx/font.h>

#include <cstddef>
#include <functional>
#include <string>

class wxStyledTextCtrl;
class wxWindow;

// "Courier": the toolkit's fixed-pitch family; pixelHeight 0 for the usual size.
wxFont CourierFont(int pixelHeight = 0);
// A read-only view of an XML text; long lines do not stall it.
wxStyledTextCtrl* MakeXmlView(wxWindow* parent, int id);
void SetXmlViewText(wxStyledTextCtrl* view, const std::wstring& text);

// Text accepters for RecordBindings::Text.
// Removes every CR and LF (a pasted pattern stays one line) and keeps at
// most 32768 characters.
bool StripLineBreaks(std::wstring& text);
// Keeps at most limit characters (multi-line edits have no length limit of
// their own on GTK).
std::function<bool(std::wstring&)> KeepAtMost(std::size_t limit);
// Refuses, with a message over parent, a name that holds "/", "\" or "..".
bool AcceptFileName(wxWindow* parent, const std::wstring& text);

// "Error during parse schemes" with the reason under it, as an error box.
void ShowSchemesError(wxWindow* parent, const std::wstring& reason);
