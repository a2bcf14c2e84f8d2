#pragma once
// "Clipboard Settings": which groups of search settings "Paste Settings"
// writes, one check box each. OK takes the boxes over into m_options;
// Cancel leaves them. UI thread, modal.
#include "config/searchengines/EngineSettingsCopy.h"

#include <wx/dialog.h>

class CSEClipboardSettings : public wxDialog
{
public:
    explicit CSEClipboardSettings(wxWindow* parent);

    // All on when made; the caller sets them before showing the dialog.
    ENGINE_COPY_OPTIONS m_options;
};
