#pragma once
// The dialog that edits one pre-processing rule: its name, the text searched
// for (a keyword formula), where it is searched and what a match does. Of a
// rule received from the update server only the action can be changed. OK
// is refused while the name or the search text is empty, holds a tab or a
// line break, or the search text is no formula. The caller fills the members
// before ShowModal and reads them after wxID_OK. UI thread.
#include <wx/dialog.h>

#include <string>

class CPreProcessRuleEdit : public wxDialog
{
public:
    static constexpr int kName = 1425;
    static constexpr int kSearch = 1210;
    static constexpr int kArea = 1162;
    static constexpr int kAction = 1426;
    static constexpr int kFromServer = 1427;
    static constexpr int kRegExp = 1133;

    explicit CPreProcessRuleEdit(wxWindow* parent);

    std::wstring m_name;
    std::wstring m_searchText;
    int m_area = 6;
    int m_action = 0;
    bool m_fromServer = false;

    // Fills the controls from the members (ShowModal does it first).
    void Load();
    // OK's check and copy into the members; false keeps the dialog open.
    bool Accept();

    int ShowModal() override;

private:
    void OnOk(wxCommandEvent& event);
};

// The text of an action ("Skip document, do not process", ...); empty for an
// unknown one.
std::wstring PreProcessActionText(int action);
