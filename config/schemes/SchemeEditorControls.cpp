/*
 * Helpers that the scheme editor pages share: a fixed-pitch font, a read-only styled view for XML
 * text, the text accepters that RecordBindings::Text runs on every edit, and message boxes for a
 * refused name and for a schemes error.
 */
#include "config/schemes/SchemeEditorControls.h"

#include "app/AppMessageBox.h"
#include "config/schemes/SchemesCheck.h"
#include "foundation/FormatStringText.h"

#include <wx/stc/stc.h>

#include <algorithm>

wxFont CourierFont(int pixelHeight)
{
    // A positive height asks for a pixel size, with width 0 so the font picks it; 0 or less keeps
    // the toolkit's default size.
    wxFontInfo info = pixelHeight > 0 ? wxFontInfo(wxSize(0, pixelHeight)) : wxFontInfo();
    return wxFont(info.Family(wxFONTFAMILY_TELETYPE).FaceName("Courier"));
}

wxStyledTextCtrl* MakeXmlView(wxWindow* parent, int id)
{
    auto* view = new wxStyledTextCtrl(parent, id, wxDefaultPosition, wxSize(-1, 120));
    view->StyleSetFont(wxSTC_STYLE_DEFAULT, CourierFont());
    // StyleClearAll copies the default style, with the Courier font just set, to every style, so
    // it must come after StyleSetFont.
    view->StyleClearAll();
    // Width 0 hides margin 1.
    view->SetMarginWidth(1, 0);
    view->SetWrapMode(wxSTC_WRAP_NONE);
    view->SetReadOnly(true);
    return view;
}

void SetXmlViewText(wxStyledTextCtrl* view, const std::wstring& text)
{
    // The view is read-only, so it is opened only for the SetText call; emptying the undo buffer
    // keeps the load from being undone.
    view->SetReadOnly(false);
    view->SetText(text);
    view->SetReadOnly(true);
    view->EmptyUndoBuffer();
}

bool StripLineBreaks(std::wstring& text)
{
    std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    // Both accepters answer true: they trim the text but never refuse it.
    return KeepAtMost(32768)(text);
}

std::function<bool(std::wstring&)> KeepAtMost(std::size_t limit)
{
    return [limit](std::wstring& text) {
        if (text.size() > limit)
            text.resize(limit);
        return true;
    };
}

bool AcceptFileName(wxWindow* parent, const std::wstring& text)
{
    if (IsSafeSchemeName(text))
        return true;
    AppMessageBoxText(parent,
                      FormatStringText(L"\"%1\" cannot be used: a name must not hold \"/\", \"\\\" "
                                       L"or \"..\".",
                                       {text}),
                      MB_ICONEXCLAMATION);
    return false;
}

void ShowSchemesError(wxWindow* parent, const std::wstring& reason)
{
    AppMessageBoxText(parent, L"Error during parse schemes\n\n" + reason, MB_ICONHAND);
}
