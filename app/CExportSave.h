#pragma once
// The export dialog's progress object: the export's worker reports through
// it, and the dialog's progress bar follows on the UI thread. The bar must
// outlive the export (the dialog waits for its worker before it goes).
#include "foundation/CSaveProgress.h"

class wxGauge;

class CExportSave : public CSaveProgress
{
public:
    // UI thread, before the export starts; null detaches.
    void SetProgressCtrl(wxGauge* gauge) { m_gauge = gauge; }
    // Any thread: 0 leaves the bar as it is; other values move it.
    void OnProgress(int percent) override;

private:
    wxGauge* m_gauge = nullptr;
};
