#pragma once
// The dialog of the first start: the user picks the interface language. It
// can only be left with "Continue »"; Cancel, Escape and the window's close
// button do nothing. UI thread, before the main window exists.
#include <wx/dialog.h>

#include <string>
#include <vector>

class wxChoice;

class CFirstRun : public wxDialog
{
public:
    // Lists the packs of packFolder.
    CFirstRun(wxWindow* parent, const std::wstring& packFolder);

    // The chosen pack's full path; empty for English. Valid after the dialog.
    std::wstring SelectedPath() const;

private:
    void OnContinue(wxCommandEvent& event);

    wxChoice* m_combo = nullptr;
    std::vector<std::wstring> m_paths;
};
