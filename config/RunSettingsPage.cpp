/*
 * Copies store into a snapshot and a working copy, points the page at the working copy, and builds
 * a resizable dialog around the page with a standard button row. On OK the difference between
 * snapshot and working copy is committed into store, and then afterOk runs.
 */
#include "config/RunSettingsPage.h"

#include "app/AppMessageBox.h"
#include "config/CSettingsPropertyPage.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

int RunSettingsPage(CSettingsPropertyPage* page, CZelkSettings& store, wxWindow* parent,
                    const std::function<void(CSettingsPropertyPage&)>& afterOk)
{
    // A null page returns IDCANCEL and leaves store untouched.
    if (!page)
        return IDCANCEL;
    CZelkSettings snapshot, working;
    store.CopyTo(snapshot);
    snapshot.CopyTo(working);
    page->m_pSettings = &working;
    page->m_bStandalone = true;

    wxDialog dialog(parent, wxID_ANY, page->FullCaption(), wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // When Create fails, the page is deleted here and IDCANCEL is returned, with store untouched.
    if (!page->Create(&dialog)) {
        delete page;
        return IDCANCEL;
    }
    dialog.SetTitle(page->FullCaption());
    page->OnSetActive();
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(&dialog, wxID_OK));
    buttons->AddButton(new wxButton(&dialog, wxID_CANCEL));
    buttons->AddButton(new wxButton(&dialog, wxID_HELP));
    buttons->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND | wxALL, dialog.FromDIP(6));
    sizer->Add(buttons, 0, wxEXPAND | wxALL, dialog.FromDIP(6));
    dialog.SetSizerAndFit(sizer);
    dialog.CentreOnParent();
    // OK closes the dialog only once LeavePage(1) accepts the values; otherwise it stays open.
    // Cancel keeps its default handling and ends with wxID_CANCEL.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        if (page->LeavePage(1))
            dialog.EndModal(wxID_OK);
    }, wxID_OK);
    dialog.Bind(wxEVT_BUTTON, [page](wxCommandEvent&) { page->OnHelp(); }, wxID_HELP);

    if (dialog.ShowModal() != wxID_OK)
        return IDCANCEL;
    // afterOk comes after the commit, so it already sees store updated.
    store.CommitChanges(snapshot, working);
    if (afterOk)
        afterOk(*page);
    return IDOK;
}
