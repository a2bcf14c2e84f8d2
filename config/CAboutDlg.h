#pragma once
// The About box: the program's picture and its version. UI thread, modal.
#include <wx/dialog.h>

#include <string>

class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* parent);
    // "3.1 build 7234": major, minor and build of the program's version.
    static std::wstring VersionText();
};
