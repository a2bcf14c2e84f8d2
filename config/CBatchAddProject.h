#pragma once
// One earlier project of batch mode: its file and what the new project takes
// from it, as the options text of an "ExcludeBatch" row ("INP", "ENP",
// "ER", "EP", "EF" joined by ","). UI thread, modal; the caller reads the
// path and options after OK.
#include <wx/dialog.h>

#include <string>

class CBatchAddProject : public wxDialog
{
public:
    // A new entry starts as "EP,EF".
    CBatchAddProject(wxWindow* parent, std::wstring path = {}, std::wstring options = L"EP,EF");

    const std::wstring& GetPath() const { return m_path; }
    // The options the controls show now.
    std::wstring GetOptions() const;

    // "Browse": picks the project file; "ProjectLastDirectory" follows the
    // chosen file's folder.
    void Browse();

private:
    void CreateControls();
    void LoadOptions(const std::wstring& options);
    void PathReaction();

    std::wstring m_path;
};
