/*
 * Shows a resizable report list of regular-expression statistics with fixed columns. It restores
 * its size and position from the "BoostStat" profile entry when opened and writes them back when
 * destroyed. Header clicks only move and flip the sort indicator; the rows are not reordered here.
 */
#include "config/CDlgBoostStat.h"

#include "app/ProgramKey.h"
#include "app/WindowPlacement.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

CDlgBoostStat::CDlgBoostStat(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Dialog", wxDefaultPosition, wxSize(720, 460),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_list = new wxListCtrl(this, 1444, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    m_list->InsertColumn(0, "RegExp", wxLIST_FORMAT_LEFT, 200);
    int column = 1;
    for (const char* title : {"Used", "Total.Time", "Av.Time", "Max.Time", "Document Size"})
        m_list->InsertColumn(column++, title, wxLIST_FORMAT_RIGHT, 100);
    m_list->SetBackgroundColour(wxColour(242, 242, 242));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, 1049, "Reset statistics"), 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, 1445, "Refresh"), 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(buttons, 0, wxEXPAND);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
    const auto saved = ReadProfileString(L"BoostStat", L"WindowPlacement");
    // A missing or unreadable saved placement leaves the default size of 720 by 460.
    if (const auto placement = saved ? ParseWindowPlacement(*saved) : std::nullopt)
        SetSize(placement->left, placement->top, placement->width, placement->height);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_list->DeleteAllItems(); }, 1445);
    m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { OnColumnClick(e.GetColumn()); });
}

CDlgBoostStat::~CDlgBoostStat()
{
    // The current rectangle is saved every time the dialog is destroyed, whichever way it was
    // closed.
    const wxRect rect = GetRect();
    WriteProfileString(L"BoostStat", L"WindowPlacement",
                       FormatWindowPlacement({rect.x, rect.y, rect.width, rect.height, false}));
}

void CDlgBoostStat::OnColumnClick(int column)
{
    // Clicking the sorted column again flips the direction, while a new column keeps the current
    // direction. Example: when sorted ascending on column 0, one click on column 2 shows column 2
    // ascending, and a second click shows it descending.
    if (column == m_sortColumn)
        m_ascending = !m_ascending;
    m_sortColumn = column;
    m_list->ShowSortIndicator(column, m_ascending);
}
