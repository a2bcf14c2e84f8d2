/*
 * Shows a modal wx message dialog in place of the platform message box, driven by message-box
 * style bits: the low three bits pick the buttons and the 0xF0 bits pick the icon. ButtonsOf maps
 * each button to a wx id, a label and the program's answer code. Show builds the dialog flags from
 * the wx ids present, sets every label, runs the dialog and maps the returned wx id back to an
 * answer. AppMessageBox first fills a string-table text with its arguments. Both entry points fall
 * back to the caption string kProgramTitle.
 */
#include "app/AppMessageBox.h"

#include "foundation/FormatStringText.h"
#include "foundation/CStringTable.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <vector>

namespace {

// String id of the caption used when the caller names none.
constexpr std::uint32_t kProgramTitle = 57344;

long IconOf(long style)
{
    // Example: MB_YESNO | MB_ICONEXCLAMATION is 52, and 52 & 0xF0 is 48, a warning icon.
    // MB_ICONQUESTION and MB_ICONASTERISK both fall to information.
    switch (style & 0xF0) {
    case MB_ICONHAND:
        return wxICON_ERROR;
    case MB_ICONEXCLAMATION:
        return wxICON_WARNING;
    default:
        return wxICON_INFORMATION;
    }
}

// A button of the dialog: the wx id it answers with, its label and the
// program's answer for it.
struct BUTTON
{
    int wxId;
    const char* label;
    int answer;
};

// The buttons of the style, in their order. Every label is set, so the
// dialog reads the same on every desktop.
std::vector<BUTTON> ButtonsOf(long style)
{
    switch (style & 7) {
    case MB_OK:
        // MB_OK also gets a Close button on wxID_CANCEL, so the dialog carries wxCANCEL and
        // closing it answers IDCLOSE.
        return {{wxID_OK, "OK", IDOK}, {wxID_CANCEL, "Close", IDCLOSE}};
    case MB_OKCANCEL:
        return {{wxID_OK, "OK", IDOK}, {wxID_CANCEL, "Cancel", IDCANCEL}};
    case MB_YESNOCANCEL:
        return {{wxID_YES, "Yes", IDYES}, {wxID_NO, "No", IDNO}, {wxID_CANCEL, "Cancel", IDCANCEL}};
    case MB_YESNO:
        return {{wxID_YES, "Yes", IDYES}, {wxID_NO, "No", IDNO}};
    case MB_RETRYCANCEL:
        // Retry rides on wxID_OK, so an OK press answers IDRETRY here.
        return {{wxID_OK, "Retry", IDRETRY}, {wxID_CANCEL, "Cancel", IDCANCEL}};
    default:
        return {{wxID_OK, "Close", IDCLOSE}};
    }
}

const BUTTON* Find(const std::vector<BUTTON>& buttons, int wxId)
{
    for (const BUTTON& button : buttons) {
        if (button.wxId == wxId)
            return &button;
    }
    return nullptr;
}

int Show(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    const std::vector<BUTTON> buttons = ButtonsOf(style);
    const BUTTON* ok = Find(buttons, wxID_OK);
    const BUTTON* yes = Find(buttons, wxID_YES);
    const BUTTON* no = Find(buttons, wxID_NO);
    const BUTTON* cancel = Find(buttons, wxID_CANCEL);
    // In ButtonsOf a Yes button always comes with No, so wxYES_NO covers both and no->label below
    // is set whenever yes is.
    const long flags = (ok ? wxOK : 0) | (yes ? wxYES_NO : 0) | (cancel ? wxCANCEL : 0);
    wxMessageDialog dialog(parent, text, caption, flags | IconOf(style));
    if (yes && cancel)
        dialog.SetYesNoCancelLabels(yes->label, no->label, cancel->label);
    else if (yes)
        dialog.SetYesNoLabels(yes->label, no->label);
    else if (cancel)
        dialog.SetOKCancelLabels(ok->label, cancel->label);
    else
        dialog.SetOKLabel(ok->label);
    const BUTTON* pressed = Find(buttons, dialog.ShowModal());
    // Closed without a button: the answer of Cancel, else of the last one.
    if (!pressed)
        pressed = cancel ? cancel : &buttons.back();
    return pressed->answer;
}

} // namespace

int AppMessageBox(wxWindow* parent, std::uint32_t textId, std::uint32_t captionId, long style,
                  std::initializer_list<std::wstring_view> args)
{
    const auto text = theStringTable.FindString(textId);
    // Returns before the caption is loaded or any window is made.
    if (!text)
        return IDCANCEL;
    const std::wstring caption = LoadStringText(captionId ? captionId : kProgramTitle);
    return Show(parent, FormatStringText(*text, args), caption, style);
}

int AppMessageBoxText(wxWindow* parent, const std::wstring& text, long style,
                      const std::wstring& caption)
{
    // An empty caption means the program title string, the same fallback AppMessageBox uses for a
    // zero captionId.
    return Show(parent, text, caption.empty() ? LoadStringText(kProgramTitle) : caption, style);
}
