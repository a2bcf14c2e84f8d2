#pragma once
// A one-line text prompt: the caller sets m_text before ShowModal and reads
// it after wxID_OK; Cancel leaves it as it was. UI thread, modal.
#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

class CInputDialog : public wxDialog
{
public:
    explicit CInputDialog(wxWindow* parent, const wxString& title = "Dialog");
    std::wstring m_text;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    wxTextCtrl* m_edit = nullptr;
};

// The same prompt under the name the script filter page uses.
class CInputBox : public CInputDialog
{
public:
    using CInputDialog::CInputDialog;
};
