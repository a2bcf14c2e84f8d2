/*
 * Builds the replacement page: a list of the current scheme's replacements on the left, and on the
 * right the search and replace edits bound to the selected one. The list handlers and the bindings
 * look the records up through Records() at each use. So after the editor switches or reloads
 * schemes, ShowScheme() can relabel the list and refresh the edits without holding old pointers.
 */
#include "config/schemes/CPETabReplacement.h"

#include "config/schemes/CCustomParser.h"
#include "config/schemes/RecordListHandlers.h"
#include "config/schemes/SchemeEditorControls.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CPETabReplacement::CPETabReplacement(wxWindow* parent, CCustomParser& editor)
    : wxPanel(parent), m_editor(editor), m_bind([this] { return Selected(); })
{
    m_list = new CRecordList(this, 1269, "Scheme replacements",
                             RecordListHandlers<CP_REPLACE>([this] { return Records(); },
                                                            &CP_REPLACE::name,
                                                            [this](int) { m_bind.Show(); }));
    // The edit is multi-line, but StripLineBreaks removes every CR and LF, so a long pattern wraps
    // on screen yet stays one line; the replace edit takes text as typed.
    wxTextCtrl* search = m_bind.Text(this, 1221, &CP_REPLACE::search, wxTE_MULTILINE,
                                     StripLineBreaks);
    search->SetFont(CourierFont(16));
    wxTextCtrl* replace = m_bind.Text(this, 1207, &CP_REPLACE::replace);
    replace->SetFont(CourierFont());

    auto* edits = new wxBoxSizer(wxVERTICAL);
    edits->Add(new wxStaticText(this, wxID_ANY, "Search"));
    edits->Add(search, 1, wxEXPAND | wxBOTTOM, 6);
    edits->Add(new wxStaticText(this, wxID_ANY, "Replace"));
    edits->Add(replace, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 6);
    sizer->Add(edits, 2, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    // With no current scheme the list is disabled, and the edits show a default CP_REPLACE's empty
    // texts.
    ShowScheme();
}

std::vector<CP_REPLACE>* CPETabReplacement::Records()
{
    CP_SCHEME* scheme = m_editor.CurrentScheme();
    return scheme ? &scheme->replacements : nullptr;
}

CP_REPLACE* CPETabReplacement::Selected()
{
    return SelectedRecord(Records(), m_list);
}

void CPETabReplacement::ShowScheme()
{
    m_list->SetLabels(RecordLabels(Records(), &CP_REPLACE::name));
    m_list->Enable(Records() != nullptr);
    m_bind.Show();
}
