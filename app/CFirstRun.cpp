/*
 * Builds the modal first-start dialog, a language list above Continue and Cancel buttons.
 * FillLanguageCombo fills the list and m_paths together, and SelectedPath maps the chosen item's
 * client data back into m_paths. Cancel clicks, Escape and vetoable close requests are all
 * swallowed, so Continue is the one way the modal loop ends with a chosen path.
 */
#include "app/CFirstRun.h"

#include "app/FillLanguageCombo.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CFirstRun::CFirstRun(wxWindow* parent, const std::wstring& packFolder)
    : wxDialog(parent, wxID_ANY, "Welcome to Zelk 3", wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(
        new wxStaticText(this, wxID_ANY,
                         "This is a first launch of Zelk 3. Please select interface language."),
        0, wxALL, 12);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Active language:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_combo = new wxChoice(this, wxID_ANY);
    FillLanguageCombo(m_combo, m_paths, packFolder, {});
    // With one entry or fewer there is nothing to choose, so the list is shown disabled.
    m_combo->Enable(m_combo->GetCount() > 1);
    row->Add(m_combo, 1);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* next = new wxButton(this, wxID_OK, wxString::FromUTF8("Continue \xC2\xBB"));
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->Add(next, 0, wxRIGHT, 8);
    buttons->Add(cancel);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizerAndFit(sizer);
    next->SetDefault();

    Bind(wxEVT_BUTTON, &CFirstRun::OnContinue, this, wxID_OK);
    // Cancel, Escape and a close request all arrive here and are ignored.
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_CANCEL);
    // A close that cannot be vetoed, such as at the end of the session, still goes through.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
    });
    // With no escape id, Escape raises no button event that could end the modal loop.
    SetEscapeId(wxID_NONE);
    Centre();
}

std::wstring CFirstRun::SelectedPath() const
{
    const int selection = m_combo->GetSelection();
    // Client data holds a 1-based index into m_paths: data 2 gives m_paths[1]. No selection, data
    // 0 or an index past the end all give the empty path.
    const auto index = selection == wxNOT_FOUND
                           ? 0
                           : reinterpret_cast<std::size_t>(m_combo->GetClientData(selection));
    return index == 0 || index > m_paths.size() ? std::wstring() : m_paths[index - 1];
}

void CFirstRun::OnContinue(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
