/*
 * Moves multi-line list text between a page's text control and its settings, converting the line
 * breaks in each direction.
 */
#include "config/EditLines.h"

#include "config/CSettingsPropertyPage.h"
#include "config/SettingsPageText.h"

#include <wx/textctrl.h>

namespace {

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to)
{
    // Searching again from just after the inserted text stops a replacement that contains from,
    // such as "\n" becoming "\r\n", from being replaced over and over.
    for (std::size_t at = text.find(from); at != std::wstring::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void LoadEditLines(CSettingsPropertyPage& page, int id, const wchar_t* key)
{
    // ChangeValue fills the control without sending a change event. An id that is not a text
    // control is skipped.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(page.FindWindow(id)))
        edit->ChangeValue(ReplaceAll(page.m_pSettings->GetString(key), L"\r\n", L"\n"));
}

void SaveEditLines(CSettingsPropertyPage& page, int id, const wchar_t* key)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
    if (!edit)
        return;
    // Turning every break into "\n" first means each one, whether typed or pasted as "\r\n", ends
    // up as exactly one "\r\n" when saved.
    const std::wstring typed = ReplaceAll(edit->GetValue().ToStdWstring(), L"\r\n", L"\n");
    page.m_pSettings->SetString(key, ReplaceAll(TrimChars(typed, L" \t\r\n"), L"\n", L"\r\n"));
}
