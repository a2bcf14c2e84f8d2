/*
 * Builds the About dialog as a vertical stack: an optional picture, a framed version line and an
 * OK button, sized to fit its contents.
 */
#include "config/CAboutDlg.h"

#include "foundation/FormatStringText.h"
#include "config/BuiltinBitmap.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Zelk 3")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The picture row is added only when the built-in bitmap loads, so a missing image just makes
    // the dialog shorter.
    if (const wxBitmap picture = BuiltinBitmap("about132.png"); picture.IsOk())
        sizer->Add(new wxStaticBitmap(this, 1475, picture), 0, wxALL, 8);
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Zelk 3 :");
    group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "Version :"), 0, wxALL, 4);
    group->Add(new wxStaticText(group->GetStaticBox(), 1376, VersionText()), 0, wxALL, 4);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(sizer);
}

std::wstring CAboutDlg::VersionText()
{
    // The three version numbers are turned into text and passed in the order major, minor, build,
    // filling the pattern's placeholders one after another.
    return FormatStringText(L"%0d.%0d build %0d",
                            {std::to_wstring(ZELK_VERSION_MAJOR), std::to_wstring(ZELK_VERSION_MINOR),
                             std::to_wstring(ZELK_VERSION_BUILD)});
}
