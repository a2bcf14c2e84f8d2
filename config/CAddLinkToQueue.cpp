/*
 * Lets the user type an address, pick one from a day of history, take it from the clipboard or
 * browse for a local file, then adds it as a new job to the current project's queue. OK runs
 * AddLink, and the dialog ends only when that succeeds; otherwise a message is shown and the
 * dialog stays open.
 */
#include "config/CAddLinkToQueue.h"

#include "app/AppMessageBox.h"
#include "config/CIEHistory.h"
#include "config/wizard/WP_SelectTarget.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/ZK_JOB.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CAddLinkToQueue::CAddLinkToQueue(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Add link to current queue...")
{
    m_combo = new wxComboBox(this, 1164, "", wxDefaultPosition, wxSize(420, -1));
    CIEHistory().FillComboBox(m_combo, 1);
    // The clipboard text replaces the combo's value only when it is Unicode text that
    // IsDownloadableUrl accepts; once the clipboard is opened it is closed again in every case.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data) &&
            IsDownloadableUrl(data.GetText().ToStdWstring()))
            m_combo->SetValue(data.GetText());
        wxTheClipboard->Close();
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_combo, 1, wxEXPAND);
    row->Add(new wxButton(this, 1020, "Browse"), 0, wxLEFT, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                "This action will add link/file to download queue with current "
                                "project settings"),
               0, wxALL, 8);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, 1020);
    // This handler does not skip the event, so the default OK handling never runs and EndModal
    // happens only after a successful AddLink.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (AddLink())
            EndModal(wxID_OK);
    }, wxID_OK);
}

void CAddLinkToQueue::OnBrowse()
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        "HTML files(*.htm, *.html)|*.htm;*.html|Text files(*.txt)|*.txt|All "
                        "Files|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A chosen file is turned into an address by WP_SelectTarget::FileAddress before it goes into
    // the combo; cancelling leaves the text as it was.
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        m_combo->SetValue(WP_SelectTarget::FileAddress(dialog.GetPath().ToStdWstring()));
}

bool CAddLinkToQueue::AddLink()
{
    // The text is trimmed first, so an entry of only spaces counts as empty.
    const std::wstring url = platform::Trim(m_combo->GetValue().ToStdWstring());
    if (url.empty()) {
        AppMessageBox(this, 558, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    auto job = std::make_unique<ZK_JOB>();
    job->url = url;
    // A missing core and an AddItem result of zero are both reported with the same message.
    if (!core || core->GetQueue().AddItem(job, 0) == 0) {
        AppMessageBox(this, 557, 0, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    core->GetQueue().UpdateViewCaption(0);
    return true;
}
