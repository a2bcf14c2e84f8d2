/*
 * Builds the scheme page: a heading, a report list filled once from theZelkManager's parser names,
 * and Add, Edit and Delete buttons. The buttons are disabled right after they are made, and the
 * page saves nothing, so only its layout matters.
 */
#include "config/wizard/WP_CustomRegexp.h"

#include "engine/CZelkManagerBase.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void WP_CustomRegexp::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Custom RegExp parser"), 0, wxALL, 4);
    auto* list = new wxListCtrl(this, 1251, wxDefaultPosition, wxSize(-1, 200), wxLC_REPORT);
    list->InsertColumn(0, "Schemes", wxLIST_FORMAT_LEFT, 300);
    for (const std::wstring& name : theZelkManager.GetParserNames())
        list->InsertItem(list->GetItemCount(), name);
    sizer->Add(list, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [id, text] : {std::pair{1051, "Add new"}, std::pair{1052, "Edit"},
                                   std::pair{1053, "Delete"}})
        buttons->Add(new wxButton(this, id, text), 0, wxALL, 4);
    sizer->Add(buttons);
    SetSizer(sizer);
    // Each id here must match one created in the button loop above, because FindWindow would
    // otherwise return null.
    for (int id : {1051, 1052, 1053})
        FindWindow(id)->Disable();
}
