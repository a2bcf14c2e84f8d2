#pragma once
// The scheme editor's "RegExp's" page: the current scheme's steps, and every
// setting of the selected one. A new step sends its results to the result
// window and reads the original document. UI thread.
#include "config/schemes/CP_REGEXP.h"
#include "config/schemes/RecordBindings.h"

#include <wx/panel.h>

#include <vector>

class CCustomParser;
class CRecordList;

class CPERegExpTab : public wxPanel
{
public:
    CPERegExpTab(wxWindow* parent, CCustomParser& editor);

    // The list anew from the current scheme, nothing selected.
    void ShowScheme();
    CRecordList* List() const { return m_list; }

private:
    std::vector<CP_REGEXP>* Records();
    CP_REGEXP* Selected();
    void ShowStep();
    wxSizer* BuildSwitches();

    CCustomParser& m_editor;
    RecordBindings<CP_REGEXP> m_bind;
    CRecordList* m_list = nullptr;
    wxTextCtrl* m_script = nullptr;
    wxTextCtrl* m_urls = nullptr;
};
