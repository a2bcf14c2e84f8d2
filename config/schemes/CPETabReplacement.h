#pragma once
// The scheme editor's "Replacement" page: the current scheme's text
// replacements, and the search and replace texts of the selected one. A new
// replacement is a regular expression. UI thread.
#include "config/schemes/CP_REPLACE.h"
#include "config/schemes/RecordBindings.h"

#include <wx/panel.h>

#include <vector>

class CCustomParser;
class CRecordList;

class CPETabReplacement : public wxPanel
{
public:
    CPETabReplacement(wxWindow* parent, CCustomParser& editor);

    // The list anew from the current scheme, nothing selected.
    void ShowScheme();
    CRecordList* List() const { return m_list; }

private:
    std::vector<CP_REPLACE>* Records();
    CP_REPLACE* Selected();

    CCustomParser& m_editor;
    RecordBindings<CP_REPLACE> m_bind;
    CRecordList* m_list = nullptr;
};
