#pragma once
// The scheme editor's "Results" page: the result types, the fields of the
// selected one, and their settings. A type that a scheme sends its results
// to is not deleted; renaming a type renames it in those schemes. UI thread.
#include "config/CRecordList.h"
#include "config/schemes/RS_VALUE.h"
#include "config/schemes/RecordBindings.h"

#include <wx/panel.h>

#include <vector>

class CCustomParser;


class CPEResultsTab : public wxPanel
{
public:
    CPEResultsTab(wxWindow* parent, CCustomParser& editor);

    // Both lists anew from the editor's types, nothing selected.
    void ShowTypes();
    CRecordList* Types() const { return m_types; }
    CRecordList* Fields() const { return m_fields; }

private:
    RS_VALUE* SelectedType();
    std::vector<RS_FIELD>* FieldRecords();
    RS_FIELD* SelectedField();
    CRecordList::Handlers TypeHandlers();
    void ShowType();
    void ShowField();

    CCustomParser& m_editor;
    RecordBindings<RS_VALUE> m_typeBind;
    RecordBindings<RS_FIELD> m_fieldBind;
    CRecordList* m_types = nullptr;
    CRecordList* m_fields = nullptr;
    wxCheckBox* m_case = nullptr;
};
