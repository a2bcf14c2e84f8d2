#pragma once
// The regular-expression statistics table. The program keeps no timing
// figures per expression, so it opens empty; a header click turns the sort
// direction. Its placement is kept under "BoostStat". UI thread, modal.
#include <wx/dialog.h>

class wxListCtrl;

class CDlgBoostStat : public wxDialog
{
public:
    explicit CDlgBoostStat(wxWindow* parent);
    ~CDlgBoostStat() override;

    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }

private:
    void OnColumnClick(int column);

    wxListCtrl* m_list = nullptr;
    int m_sortColumn = 0;
    bool m_ascending = true;
};
