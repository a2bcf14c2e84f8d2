#include "app/AppMessageBox.h"

#include "foundation/CStringTable.h"
#include "app/FormatStringText.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace {

constexpr std::uint32_t kProgramTitle = 57344;

long IconOf(long style)
{
    switch (style & 0xF0) {
    case MB_ICONHAND:
        return wxICON_ERROR;
    case MB_ICONEXCLAMATION:
        return wxICON_WARNING;
    default:
        return wxICON_INFORMATION;
    }
}

// The buttons of the style and how each answer of the dialog maps back.
struct Buttons
{
    long flags;
    wxString ok;     // label of wxID_OK when relabelled
    wxString cancel; // label of wxID_CANCEL when relabelled
    int onOk;
    int onCancel;
};

Buttons ButtonsOf(long style)
{
    switch (style & 7) {
    case MB_OK:
        return {wxOK | wxCANCEL, "OK", "Close", IDOK, IDCLOSE};
    case MB_OKCANCEL:
        return {wxOK | wxCANCEL, "", "", IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {wxYES_NO | wxCANCEL, "", "", IDOK, IDCANCEL};
    case MB_YESNO:
        return {wxYES_NO, "", "", IDOK, IDNO};
    case MB_RETRYCANCEL:
        return {wxOK | wxCANCEL, "Retry", "Cancel", IDRETRY, IDCANCEL};
    default:
        return {wxOK, "Close", "", IDCLOSE, IDCLOSE};
    }
}

int Show(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    const Buttons buttons = ButtonsOf(style);
    wxMessageDialog dialog(parent, text, caption, buttons.flags | IconOf(style));
    if (!buttons.ok.empty() && !buttons.cancel.empty())
        dialog.SetOKCancelLabels(buttons.ok, buttons.cancel);
    else if (!buttons.ok.empty())
        dialog.SetOKLabel(buttons.ok);
    switch (dialog.ShowModal()) {
    case wxID_OK:
        return buttons.onOk;
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    default:
        return buttons.onCancel;
    }
}

} // namespace

int AppMessageBox(wxWindow* parent, std::uint32_t textId, std::uint32_t captionId, long style,
                  std::initializer_list<std::wstring_view> args)
{
    const auto text = theStringTable.FindString(textId);
    if (!text)
        return IDCANCEL;
    const std::wstring caption = LoadStringText(captionId ? captionId : kProgramTitle);
    return Show(parent, FormatStringText(*text, args), caption, style);
}

int AppMessageBoxText(wxWindow* parent, const std::wstring& text, long style)
{
    return Show(parent, text, LoadStringText(kProgramTitle), style);
}
