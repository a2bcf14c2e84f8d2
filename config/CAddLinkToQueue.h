#pragma once
// Adds one link or local file to the open project's queue with the project's
// settings. OK refuses an empty text (558) and a link the queue does not take
// (557) and stays open then. UI thread, modal.
#include <wx/dialog.h>

#include <string>

class wxComboBox;

class CAddLinkToQueue : public wxDialog
{
public:
    explicit CAddLinkToQueue(wxWindow* parent);

    // Adds the combo's text; true when the queue took it (the dialog then ends).
    bool AddLink();
    wxComboBox* Combo() const { return m_combo; }

private:
    void OnBrowse();

    wxComboBox* m_combo = nullptr;
};
