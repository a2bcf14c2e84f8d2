#pragma once
// The scheme editor's "General" page: the current scheme's alias, names,
// result type, "Global" and pre-processing switches, its external parser,
// "New scheme", and the XML of both documents. UI thread.
#include "config/schemes/CP_SCHEME.h"
#include "config/schemes/RecordBindings.h"

#include <wx/panel.h>

#include <string>

class CCustomParser;
class wxStyledTextCtrl;

class CPEGeneralTab : public wxPanel
{
public:
    CPEGeneralTab(wxWindow* parent, CCustomParser& editor);

    // Every control shows the current scheme (empty values without one).
    void ShowScheme();
    // "Results window" lists the result types anew.
    void FillResultTypes();
    // The last texts of the "Global" and "Custom" documents.
    void ShowXml(const std::wstring& globalText, const std::wstring& customText);
    std::wstring GlobalXml() const;
    std::wstring CustomXml() const;

    void OnNewScheme();

private:
    void OnAliasTyped();
    void OnResultChosen();

    CCustomParser& m_editor;
    RecordBindings<CP_SCHEME> m_bind;
    wxTextCtrl* m_alias = nullptr;
    wxChoice* m_resultType = nullptr;
    wxStyledTextCtrl* m_globalXml = nullptr;
    wxStyledTextCtrl* m_customXml = nullptr;
};
